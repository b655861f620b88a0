/*
 * Answers element lookups by walking the tree from the root and passes layout and background
 * changes on to handlers, which may be unset. All builds a fresh list on every call, so each id
 * lookup walks the whole page.
 */
#include "platform/html/HtmlDocument.h"

namespace platform {

namespace {

void Collect(const std::shared_ptr<HtmlElement>& e, std::vector<std::shared_ptr<HtmlElement>>& out)
{
    out.push_back(e);
    for (const auto& c : e->Children()) Collect(c, out);
}

}  // namespace

std::shared_ptr<HtmlElement> HtmlDocument::Body() const
{
    if (!root_) return nullptr;
    for (const auto& c : root_->Children()) {
        if (c->TagName() == "BODY" || c->TagName() == "FRAMESET") return c;
    }
    return nullptr;
}

std::vector<std::shared_ptr<HtmlElement>> HtmlDocument::All() const
{
    std::vector<std::shared_ptr<HtmlElement>> all;
    if (root_) Collect(root_, all);
    return all;
}

std::shared_ptr<HtmlElement> HtmlDocument::GetElementById(const std::string& id) const
{
    // An element without an id reads as an empty string, so an empty id would match the first of
    // those.
    if (id.empty()) return nullptr;
    for (const auto& e : All()) {
        if (e->Id() == id) return e;
    }
    return nullptr;
}

void HtmlDocument::LayoutChanged()
{
    if (layoutHandler_) layoutHandler_();
}

void HtmlDocument::BackgroundChanged()
{
    if (backgroundHandler_) backgroundHandler_();
}

}  // namespace platform
