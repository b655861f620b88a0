/*
 * Keeps an element's attributes in a plain list under lower-case names and tells the document when
 * a change affects layout or background. Links to the document and the parent are weak, since
 * ownership runs downwards from document to root to children.
 */
#include "platform/html/HtmlElement.h"

#include <algorithm>

#include "platform/core/VbString.h"
#include "platform/html/HtmlDocument.h"

namespace platform {

HtmlElement::HtmlElement(std::string tagName, std::weak_ptr<HtmlDocument> document)
    : tagName_(std::move(tagName)), document_(std::move(document))
{
}

// The pointer goes into attributes_, so it holds only until SetAttribute appends another
// attribute.
const HtmlElement::Attribute* HtmlElement::Find(std::string_view name) const
{
    const std::string key = LCase(name);
    for (const auto& a : attributes_) {
        if (a.name == key) return &a;
    }
    return nullptr;
}

std::string HtmlElement::GetAttribute(std::string_view name) const
{
    const Attribute* a = Find(name);
    return a ? a->value : std::string();
}

bool HtmlElement::HasAttribute(std::string_view name) const
{
    return Find(name) != nullptr;
}

void HtmlElement::SetAttribute(std::string_view name, std::string value)
{
    const std::string key = LCase(name);
    auto it =
        std::find_if(attributes_.begin(), attributes_.end(), [&](const auto& a) { return a.name == key; });
    if (it == attributes_.end()) {
        attributes_.push_back({key, std::move(value)});
    } else if (it->value != value) {
        it->value = std::move(value);
    } else {
        // Writing the same value again ends here, so it triggers no new layout or repaint.
        return;
    }
    if (tagName_ == "FRAMESET" && (key == "rows" || key == "cols")) {
        if (auto doc = Document()) doc->LayoutChanged();
    }
    if (tagName_ == "BODY" && key == "bgcolor") {
        if (auto doc = Document()) doc->BackgroundChanged();
    }
}

void HtmlElement::AppendChild(const std::shared_ptr<HtmlElement>& child)
{
    // The parent must already be owned by a shared_ptr; otherwise weak_from_this is empty and the
    // child gets no parent.
    child->parent_ = weak_from_this();
    children_.push_back(child);
}

}  // namespace platform
