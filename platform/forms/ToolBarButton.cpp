/*
 * Holds one toolbar button's state and its menu entries. Each setter here stores its value and
 * then runs the callback given at construction, so the callback finds the new state; it runs even
 * when the value is unchanged. Menu entries are found by key or by 1-based index.
 */
#include "platform/forms/ToolBarButton.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"

namespace platform {

ToolBarButton::ToolBarButton(std::string key, int style, std::string image, std::function<void()> changed)
    : changed_(std::move(changed)), key_(std::move(key)), image_(std::move(image)), style_(style)
{
}

void ToolBarButton::Changed() const
{
    if (changed_) changed_();
}

void ToolBarButton::SetValue(int value)
{
    value_ = value;
    Changed();
}

void ToolBarButton::SetImage(const std::string& key)
{
    image_ = key;
    Changed();
}

void ToolBarButton::SetVisible(bool visible)
{
    visible_ = visible;
    Changed();
}

void ToolBarButton::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Changed();
}

ToolBarButtonMenu& ToolBarButton::AddMenu(const std::string& key, const std::string& text)
{
    // Entries with an empty key may repeat.
    if (!key.empty() && FindMenu(key)) throw VbError(35602, key_, "Key is not unique in collection");
    // Held by pointer, so the returned reference stays valid when later entries make the vector
    // grow.
    menus_.push_back(std::make_unique<ToolBarButtonMenu>(ToolBarButtonMenu{key, text}));
    return *menus_.back();
}

ToolBarButtonMenu* ToolBarButton::FindMenu(const std::string& key)
{
    for (auto& menu : menus_) {
        if (menu->Key == key) return menu.get();
    }
    return nullptr;
}

ToolBarButtonMenu& ToolBarButton::Menu(const Variant& keyOrIndex)
{
    ToolBarButtonMenu* found = nullptr;
    // A string is looked up as a key and is not read as a number.
    if (keyOrIndex.IsString()) {
        found = FindMenu(*keyOrIndex.Get<std::string>());
    } else if (!keyOrIndex.IsEmpty()) {
        const int32_t index = CLng(keyOrIndex);
        if (index >= 1 && index <= MenuCount()) found = menus_[static_cast<size_t>(index - 1)].get();
    }
    if (!found) throw VbError(35601, key_, "Element not found");
    return *found;
}

}  // namespace platform
