// Layout of the parameter control: value icon, label, status icon, value control and unit in one row,
// or the label above the rest. Measures are pixels of the control, as floats; the model keeps twips.
#include <algorithm>
#include <cmath>

#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "paramix/ctlParameter.h"
#include "paramix/stringHelpers.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"

namespace paramix {

namespace {

float Px(platform::Twips twips)
{
    return twips / static_cast<float>(platform::TwipsPerPixel);
}

void MovePx(platform::Control& part, float left, float top, float width, float height)
{
    const auto tw = static_cast<float>(platform::TwipsPerPixel);
    // Sizes below zero become 0; ArrangeControls arrives at them when the fixed parts need more
    // room than the control has.
    part.Move(left * tw, top * tw, std::max(0.0f, width) * tw, std::max(0.0f, height) * tw);
}

}  // namespace

// A width property of zero or more is taken as pixels, a negative one as a percentage of the
// control's width: -25 on 200 pixels gives 200 * -25 * -0.01 = 50.
float ctlParameter::WidthOf(int32_t widthProperty, float scaleWidth) const
{
    if (widthProperty >= 0) return static_cast<float>(widthProperty);
    return scaleWidth * static_cast<float>(widthProperty) * -0.01f;
}

// The gap follows the control's font: with a blank 4 pixels wide, ctisMedium gives 8 and ctisLarge
// 16. Values outside the three cases, ctisNone included, give 0.
float ctlParameter::Gap() const
{
    const float blank = Px(TextWidth(" "));
    switch (interspace_) {
        case ctisSmall:
            return blank;
        case ctisMedium:
            return 2 * blank;
        case ctisLarge:
            return 4 * blank;
        default:
            return 0;
    }
}

std::string ctlParameter::CurrentValueToolTip() const
{
    if (txtValue_) return txtValue_->ToolTipText();
    if (cboValue_) return cboValue_->ToolTipText();
    if (lstValue_) return lstValue_->ToolTipText();
    if (cmdValue_) return cmdValue_->ToolTipText();
    if (chkValue_) return chkValue_->ToolTipText();
    return {};
}

// Starts with the whole width in W and takes off what icons, label and unit need; the value
// control gets the rest. valueX is the left edge of that rest, while valueTop and H describe the
// row below a label placed above. For 300 pixels, a label of 100, a unit of 50 and a gap of 4,
// without icons, W ends at 150, the value control spans 104 to 246 and the unit starts at 250.
void ctlParameter::ArrangeControls()
{
    auto& label = lblLabel();
    auto& unit = lblUnit();
    auto& status = imgStatus();
    auto& valueIcon = imgValue();

    const float SW = Px(ScaleWidth());
    const float SH = Px(ScaleHeight());
    const float line = Px(TextHeight("|")) + 1;
    const float gap = Gap();
    const float iconW = Px(status.Width());
    const float iconH = Px(status.Height());
    const float valueIconW = Px(valueIcon.Width());
    const float valueIconH = Px(valueIcon.Height());
    const bool checkOrButton = controlType_ == ctltCheck || controlType_ == ctltButton;
    const bool bits = controlType_ == ctltBits;
    const bool labelAbove = labelStyle_ >= ctlsTopLeftAdjust;
    const bool iconBeforeValue = statusIconVisible_ && statusIconAlignment_ == ctiaBeforeValue;

    float W = SW;
    float H = SH;

    if (statusIconVisible_) {
        if (statusIconAlignment_ == ctiaBeforeValue) {
            // Something standing left of the status icon needs a gap on that side too, so an icon
            // of 16 with a gap of 4 takes 24 instead of 20. The same choice is made again where
            // valueX is advanced, and the two have to agree.
            const bool somethingLeft =
                checkOrButton ? valueIconVisible_ : (!labelAbove && (labelWidth_ != 0 || valueIconVisible_));
            W -= iconW + (somethingLeft ? 2 * gap : gap);
        } else {
            W -= iconW + gap;
        }
    }

    float x0 = 0;
    if (valueIconVisible_) {
        // For a check box or button, the status icon after the value icon brings a gap on both
        // sides, so none is added here.
        const bool iconRightAfter = iconBeforeValue && (checkOrButton || labelWidth_ == 0);
        const float room = iconRightAfter ? valueIconW : valueIconW + gap;
        W -= room;
        x0 = room;
    }

    float labelTop = 0, labelW = 0, labelH = 0, valueX = x0, valueTop = 0;
    if (!checkOrButton && !labelAbove) {
        labelH = line;
        labelTop = bits ? 2 : (H - line) / 2;
        labelW = WidthOf(labelWidth_, SW);
        valueX = x0 + labelW;
        if (iconBeforeValue) valueX += iconW + ((valueIconVisible_ || labelWidth_ != 0) ? 2 * gap : gap);
        W -= labelW;
        label.SetAlignment(labelStyle_ == ctlsRightAdjust ? platform::vbRightJustify
                                                          : platform::vbLeftJustify);
    } else if (!checkOrButton) {
        labelH = line;
        // Above a bit list the status icon shares the label's row at the right end, so the label
        // stops one gap short of it.
        labelW = bits ? SW - iconW - gap : SW;
        if (iconBeforeValue && !bits) valueX += iconW + gap;
        valueTop = line + 1;
        H -= line + 1;
        label.SetAlignment(platform::vbLeftJustify);
    } else if (iconBeforeValue) {
        valueX += iconW + (valueIconVisible_ ? 2 * gap : gap);
    }

    labelW = std::max(0.0f, labelW);
    label.SetVisible(labelW > 0);
    std::string text;
    std::string toolTip;
    stringHelpers::FitLabelToWidth(*this, labelText_, &label.Font(), labelW, trimString_, text, toolTip);
    label.SetCaption(text);
    // With no tooltip of its own from the fitting, the label shows that of the value control.
    label.SetToolTipText(toolTip.empty() ? CurrentValueToolTip() : toolTip);
    MovePx(label, x0, labelTop, labelW, labelH);

    float unitW = WidthOf(unitWidth_, SW);
    W -= unitW;
    const float unitTop = bits ? 2 : (H - line) / 2;
    unitW = std::max(0.0f, unitW);
    unit.SetVisible(unitW > 0);
    stringHelpers::FitLabelToWidth(*this, unitText_, &unit.Font(), unitW, trimString_, text, toolTip);
    unit.SetCaption(text);
    unit.SetToolTipText(toolTip);
    MovePx(unit, valueX + W, unitTop + valueTop, unitW, line);

    if (m_ValueControl) {
        float width = unitWidth_ != 0 ? W - gap : W;
        float left = valueX;
        // A gap follows the label only when it stands directly before the value control; a status
        // icon in between has its gaps counted in valueX already.
        if (!(checkOrButton || labelWidth_ == 0 || labelAbove || iconBeforeValue)) {
            left = valueX + gap;
            width -= gap;
        }
        MovePx(*m_ValueControl, left, valueTop, width, H);
        if (dropList_) dropList_->TrimValueText(trimString_);
        if (chkValue_) chkValue_->TrimCaption(labelText_, trimString_);
        // The caption is cut to the button's present width, so this has to come after the move
        // above.
        if (cmdValue_) SetButtonCaption();
    }

    if (statusIconVisible_) {
        // The icon is centred on H, which excludes a label above; with a bit list it stays at the
        // top.
        const float iconTop = bits ? 0 : (H - iconH) / 2;
        if (bits && labelAbove)
            MovePx(status, SW - iconW, iconTop + labelTop, iconW, iconH);
        else if (statusIconAlignment_ == ctiaBeforeValue)
            MovePx(status, valueX - iconW - gap, iconTop + valueTop, iconW, iconH);
        else
            MovePx(status, SW - iconW, iconTop + valueTop, iconW, iconH);
    }
    status.SetVisible(statusIconVisible_);

    if (valueIconVisible_) {
        const float iconTop = bits ? 0 : (H - valueIconH) / 2;
        MovePx(valueIcon, 0, iconTop + (bits && labelAbove ? labelTop : valueTop), valueIconW, valueIconH);
    }
    valueIcon.SetVisible(valueIconVisible_);
}

void ctlParameter::SetButtonCaption()
{
    std::string text;
    std::string toolTip;
    // The text gets the button's width less 10 pixels, rounded to a whole number: a button of 80.4
    // pixels leaves 70.
    const float width = std::nearbyint(Px(cmdValue_->Width()) - 10);
    stringHelpers::FitTextToWidth(*this, labelText_, &cmdValue_->Font(), width, trimString_, text, toolTip);
    cmdValue_->SetCaption(text);
    cmdValue_->SetToolTipText(toolTip);
}

}  // namespace paramix
