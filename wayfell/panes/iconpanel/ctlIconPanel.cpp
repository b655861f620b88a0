/*
 * Lays out a row of picture boxes with optional labels, held as two control arrays whose elements
 * grow and shrink with the icon count. Callers count icons from 1 while the arrays count from 0,
 * and the two accessors do the conversion. A setter refuses bad or unchanged input, stores the
 * value, and then passes through ApplyIconStyles or LayoutIcons, which ends by fitting the
 * control's width to the visible icons. Visibility lives in a bit mask, which both the layout and
 * the display read.
 */
#include "wayfell/panes/iconpanel/ctlIconPanel.h"

#include <cmath>

#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

namespace wayfell {

namespace {

using platform::ControlKind;
using platform::PxToTwips;
using platform::Twips;

// Space between an icon and its label, used only for labels that have a caption.
constexpr Twips kLabelGapTwips = 3 * platform::TwipsPerPixel;

Twips PixelsToTwips(float pixels)
{
    return pixels * platform::TwipsPerPixel;
}

// The finite test comes first because NaN and infinity must not reach the layout, where they would
// spoil the x position of every following icon.
bool AcceptablePixels(float pixels)
{
    return std::isfinite(pixels) && pixels >= 0 && pixels <= ctlIconPanel::kMaxPixels;
}

// Icon 1 gives 1, icon 3 gives 4 and icon 31 gives 0x40000000, so the sign bit stays free. The
// index must lie in 1 to 31, because a shift by a negative count is undefined.
int32_t Bit(int32_t IconIndex)
{
    return static_cast<int32_t>(1u << (IconIndex - 1));
}

}  // namespace

ctlIconPanel::ctlIconPanel() : UserControl("ctlIconPanel") {}

std::shared_ptr<platform::Control> ctlIconPanel::Create()
{
    return std::make_shared<ctlIconPanel>();
}

// Both entries have array index 0: they are the first members of the two control arrays, and Grow
// loads the further ones.
const platform::FormTable& ctlIconPanel::Form() const
{
    static const platform::FormTable table = {
        {ControlKind::PictureBox, "pctIcon", 0, "", 0, 0, 300, 300, {}},
        {ControlKind::Label, "lblText", 0, "", 345, 45, 500, 195, {{"BackStyle", 0}}},
    };
    return table;
}

// The index must belong to a loaded array member. InRange grants that for the methods here, and
// member 0 stays loaded even at a count of 0.
platform::PictureBox& ctlIconPanel::pctIcon(int32_t IconIndex) const
{
    return dynamic_cast<platform::PictureBox&>(*Controls().Find("pctIcon", IconIndex - 1));
}

platform::Label& ctlIconPanel::lblText(int32_t IconIndex) const
{
    return dynamic_cast<platform::Label&>(*Controls().Find("lblText", IconIndex - 1));
}

void ctlIconPanel::Announce(const std::string& name)
{
    if (!reading_) PropertyChanged(name);
}

// Grow and Shrink move count_ themselves, one icon at a time, because the methods they call depend
// on it. Styles follow afterwards so that new members get the current border and label settings.
void ctlIconPanel::SetIconsCount(int32_t count)
{
    if (count < 0 || count > kMaxIcons || count == count_) return;
    if (count > count_)
        Grow(count);
    else
        Shrink(count);
    count_ = count;
    ApplyIconStyles();
    ApplyIconVisibility(0);
    Announce("IconsCount");
}

// Icon 1 comes from the form, so after a count of 0 it only has to become visible again. Growing
// from 1 to 3 loads array members 1 and 2.
void ctlIconPanel::Grow(int32_t to)
{
    for (int32_t a = count_ + 1; a <= to; ++a) {
        if (a > 1) {
            LoadArrayMember("pctIcon", a - 1);
            auto& label = dynamic_cast<platform::Label&>(LoadArrayMember("lblText", a - 1));
            label.SetCaption("");
            label.SetBackStyle(0);
            pctIcon(a).SetBorderStyle(borderStyle_);
        }
        // The count must rise before the icon is shown, since SetIconVisible refuses an index
        // above count_.
        ++count_;
        SetIconVisible(a, true);
    }
}

// Runs from the last icon down and in the reverse order of Grow: the bit is cleared while the
// index is still in range, and the count drops before the controls are unloaded, so that no layout
// reaches a missing member.
void ctlIconPanel::Shrink(int32_t to)
{
    for (int32_t a = count_; a > to; --a) {
        SetIconVisible(a, false);
        --count_;
        if (a > 1) {
            UnloadArrayMember("pctIcon", a - 1);
            UnloadArrayMember("lblText", a - 1);
        }
    }
}

QPixmap ctlIconPanel::Icon(int32_t IconIndex) const
{
    return InRange(IconIndex) ? pctIcon(IconIndex).Picture() : QPixmap();
}

void ctlIconPanel::SetIcon(int32_t IconIndex, const QPixmap& picture)
{
    if (!InRange(IconIndex)) return;
    auto& box = pctIcon(IconIndex);
    // Copies of a QPixmap share their cache key, so setting the same picture again costs nothing.
    // An empty box skips this test.
    if (!box.Picture().isNull() && box.Picture().cacheKey() == picture.cacheKey()) return;
    box.SetPicture(picture);
}

bool ctlIconPanel::IconVisible(int32_t IconIndex) const
{
    return InRange(IconIndex) && (mask_ & Bit(IconIndex)) != 0;
}

// Hiding icon 2 of three turns the mask from 7 into 5. The layout closes the gap before the
// controls themselves are hidden.
void ctlIconPanel::SetIconVisible(int32_t IconIndex, bool visible)
{
    if (!InRange(IconIndex) || IconVisible(IconIndex) == visible) return;
    mask_ = visible ? (mask_ | Bit(IconIndex)) : (mask_ & ~Bit(IconIndex));
    LayoutIcons();
    ApplyIconVisibility(IconIndex);
}

std::string ctlIconPanel::Text(int32_t IconIndex) const
{
    return InRange(IconIndex) ? lblText(IconIndex).Caption() : std::string();
}

void ctlIconPanel::SetText(int32_t IconIndex, const std::string& text)
{
    if (!InRange(IconIndex) || lblText(IconIndex).Caption() == text) return;
    lblText(IconIndex).SetCaption(text);
    // The row must be laid out again, because a label takes room only while its caption is not
    // empty.
    LayoutIcons();
}

std::string ctlIconPanel::ToolTip(int32_t IconIndex) const
{
    return InRange(IconIndex) ? pctIcon(IconIndex).ToolTipText() : std::string();
}

void ctlIconPanel::SetToolTip(int32_t IconIndex, const std::string& text)
{
    if (!InRange(IconIndex) || pctIcon(IconIndex).ToolTipText() == text) return;
    pctIcon(IconIndex).SetToolTipText(text);
}

void ctlIconPanel::SetIconDistance(float pixels)
{
    if (!AcceptablePixels(pixels) || pixels == distance_) return;
    distance_ = pixels;
    LayoutIcons();
    Announce("IconDistance");
}

void ctlIconPanel::SetIconBorderStyle(int32_t style)
{
    if ((style != 0 && style != 1) || style == borderStyle_) return;
    borderStyle_ = style;
    ApplyIconStyles();
    Announce("IconBorderStyle");
}

void ctlIconPanel::SetTextAutoSize(bool autoSize)
{
    if (autoSize == textAutoSize_) return;
    textAutoSize_ = autoSize;
    ApplyIconStyles();
    Announce("TextAutoSize");
}

void ctlIconPanel::SetTextWidth(float pixels)
{
    if (!AcceptablePixels(pixels) || pixels == textWidth_) return;
    textWidth_ = pixels;
    ApplyIconStyles();
    Announce("TextWidth");
}

// The fixed text width applies only without auto size. With auto size on, a new TextWidth is kept
// and takes effect once auto size is switched off.
void ctlIconPanel::ApplyIconStyles()
{
    for (int32_t i = 1; i <= count_; ++i) {
        pctIcon(i).SetBorderStyle(borderStyle_);
        auto& label = lblText(i);
        label.SetAutoSize(textAutoSize_);
        if (!textAutoSize_) label.SetWidth(PixelsToTwips(textWidth_));
    }
    LayoutIcons();
}

// Icons are squares as high as the control. At 18 pixels height, a distance of 5 and no texts, two
// icons start at 0 and 23 and the width becomes 41, because the distance after the last icon is
// not counted. With nothing visible the width is 0.
void ctlIconPanel::LayoutIcons()
{
    const Twips height = ScaleHeight();
    // Label 1 serves as the measure for the whole row, and it exists even when the count is 0.
    const Twips labelTop = (height - lblText(1).Height()) / 2;
    Twips x = 0;
    Twips right = 0;
    for (int32_t i = 1; i <= count_; ++i) {
        if (!IconVisible(i)) continue;
        pctIcon(i).Move(x, 0, height, height);
        x += height;
        auto& label = lblText(i);
        if (!label.Caption().empty()) {
            label.Move(x + kLabelGapTwips, labelTop);
            x = label.Left() + label.Width();
        }
        right = x;
        x += PixelsToTwips(distance_);
    }
    // Resize leads back into this method, so the width is written only when it differs.
    if (Width() != right) SetWidth(right);
}

// Index 0 stands for all icons; another index outside the range is ignored.
void ctlIconPanel::ApplyIconVisibility(int32_t IconIndex)
{
    if (IconIndex != 0) {
        if (InRange(IconIndex)) ApplyOneVisibility(IconIndex);
        return;
    }
    for (int32_t i = 1; i <= count_; ++i) ApplyOneVisibility(i);
}

void ctlIconPanel::ApplyOneVisibility(int32_t IconIndex)
{
    const bool shown = IconVisible(IconIndex);
    pctIcon(IconIndex).SetVisible(shown);
    lblText(IconIndex).SetVisible(shown);
}

// Each property falls back to its current value when the bag lacks it, and reading_ keeps the
// setters from reporting changes meanwhile.
void ctlIconPanel::ReadProperties(const platform::PropertyBag& bag)
{
    using platform::Variant;
    reading_ = true;
    SetIconsCount(platform::CLng(bag.ReadProperty("IconsCount", Variant(count_))));
    SetIconDistance(platform::CSng(bag.ReadProperty("IconDistance", Variant(distance_))));
    SetIconBorderStyle(platform::CLng(bag.ReadProperty("IconBorderStyle", Variant(borderStyle_))));
    SetTextAutoSize(platform::CBool(bag.ReadProperty("TextAutoSize", Variant(textAutoSize_))));
    SetTextWidth(platform::CSng(bag.ReadProperty("TextWidth", Variant(textWidth_))));
    // The setters return early for unchanged values, so the styles are applied once more for a bag
    // that changes nothing.
    ApplyIconStyles();
    reading_ = false;
}

// Pictures, texts, tool tips and the visibility mask are not stored, so the owner has to set them
// again after loading.
void ctlIconPanel::WriteProperties(platform::PropertyBag& bag)
{
    using platform::Variant;
    bag.WriteProperty("IconsCount", Variant(count_));
    bag.WriteProperty("IconDistance", Variant(distance_));
    bag.WriteProperty("IconBorderStyle", Variant(borderStyle_));
    bag.WriteProperty("TextAutoSize", Variant(textAutoSize_));
    bag.WriteProperty("TextWidth", Variant(textWidth_));
}

}  // namespace wayfell
