/*
 * Stores a panel's new value and then has the owning bar place its panels again, even when the
 * value is the one it already had. The bar also supplies the index, so it has to outlive the panel
 * that points to it.
 */
#include "platform/forms/StatusBarPanel.h"

#include "platform/forms/StatusBar.h"

namespace platform {

int StatusBarPanel::Index() const
{
    return owner_->IndexOf(*this);
}

void StatusBarPanel::Changed()
{
    owner_->Layout();
}

void StatusBarPanel::SetWidth(Twips width)
{
    width_ = width;
    // For a fixed panel both widths move together; otherwise the minimum keeps its own value.
    if (autoSize_ == sbrNoAutoSize) minWidth_ = width;
    Changed();
}

void StatusBarPanel::SetMinWidth(Twips width)
{
    minWidth_ = width;
    if (autoSize_ == sbrNoAutoSize) width_ = width;
    Changed();
}

void StatusBarPanel::SetAutoSize(int autoSize)
{
    autoSize_ = autoSize;
    Changed();
}

void StatusBarPanel::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    Changed();
}

void StatusBarPanel::SetText(const std::string& text)
{
    text_ = text;
    Changed();
}

void StatusBarPanel::SetVisible(bool visible)
{
    visible_ = visible;
    Changed();
}

void StatusBarPanel::SetAlignment(int alignment)
{
    alignment_ = alignment;
    Changed();
}

void StatusBarPanel::SetBevel(int bevel)
{
    bevel_ = bevel;
    Changed();
}

}  // namespace platform
