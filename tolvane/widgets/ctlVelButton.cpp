/*
 * Makes a push button from a check box that is unchecked again after each click, plus a shape and
 * a label that stay visible when the check box is hidden. The style number selects a colour set
 * kept in colors_, and mouse down and up switch the check box between the two face and text pairs
 * of that set. A completed click passes through CheckClicked, which raises the button's own Click.
 * Caption and size go to both looks at once, so EnabledChanged only has to show or hide the check
 * box.
 */
#include "tolvane/widgets/ctlVelButton.h"

#include "platform/core/VbConv.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Shape.h"
#include "tolvane/widgets/VelCheckButton.h"

namespace tolvane {

using platform::ControlKind;
using platform::Rgb;

namespace {

constexpr platform::Twips kTwipsPerPixel = platform::TwipsPerPixel;
constexpr const char* kDefaultCaption = "Command";

std::vector<platform::DesignProperty> ButtonFont()
{
    return {{"Font.Name", std::string("Arial")}, {"Font.Size", 9.75}};
}

}  // namespace

ctlVelButton::ctlVelButton() : UserControl("ctlVelButton") {}

const platform::FormTable& ctlVelButton::Form() const
{
    // Built once, on the first call, and then shared by all instances, so nothing specific to one
    // button may go into it.
    static const platform::FormTable table = [] {
        platform::FormTable t = {
            {ControlKind::Shape,
             "Shape1",
             -1,
             "",
             0,
             0,
             1320,
             315,
             {{"BackStyle", 1}, {"FillStyle", 0}, {"BorderStyle", 1}}},
            {ControlKind::Label,
             "Label1",
             -1,
             "",
             15,
             37,
             1290,
             240,
             {{"BackStyle", 0}, {"Alignment", int32_t{platform::vbCenter}}}},
            {ControlKind::CheckBox, "Check1", -1, "", 0, 0, 1320, 315, {}, &VelCheckButton::Create},
        };
        for (auto& row : t) {
            // The shape has no text; the label and the check box get the same font, so the caption
            // looks alike enabled and disabled.
            if (row.kind != ControlKind::Shape) {
                auto font = ButtonFont();
                row.properties.insert(row.properties.end(), font.begin(), font.end());
            }
        }
        return t;
    }();
    return table;
}

platform::CheckBox& ctlVelButton::Check1() const
{
    return Controls().Get<platform::CheckBox>("Check1");
}
platform::Shape& ctlVelButton::Shape1() const
{
    return Controls().Get<platform::Shape>("Shape1");
}
platform::Label& ctlVelButton::Label1() const
{
    return Controls().Get<platform::Label>("Label1");
}

void ctlVelButton::Initialize()
{
    // The handlers capture this, so the connections are held in a member and end with the button.
    connections_.emplace_back(
        Check1().MouseDown.Connect([this](int, int, float, float) { SetPressed(true); }));
    connections_.emplace_back(
        Check1().MouseUp.Connect([this](int, int, float, float) { SetPressed(false); }));
    connections_.emplace_back(Check1().Click.Connect([this] { CheckClicked(); }));
}

void ctlVelButton::InitProperties()
{
    SetVelColorStyle(0);
    SetCaption(kDefaultCaption);
}

void ctlVelButton::ReadProperties(const platform::PropertyBag& bag)
{
    SetVelColorStyle(platform::CInt(bag.ReadProperty("VelColorStyle", int16_t{0})));
    SetCaption(platform::CStr(bag.ReadProperty("Caption", std::string(kDefaultCaption))));
}

void ctlVelButton::WriteProperties(platform::PropertyBag& bag)
{
    // The last argument is the default and has to agree with the one in ReadProperties, or an
    // entry missing from the bag would read back as another value.
    bag.WriteProperty("VelColorStyle", velColorStyle_, int16_t{0});
    bag.WriteProperty("Caption", Caption(), std::string(kDefaultCaption));
}

ctlVelButton::Colors ctlVelButton::ColorsOf(int16_t style)
{
    // Any value but 0 selects the blue set, so 1 and 7 look the same although the number itself is
    // stored unchanged. The values follow the field order of Colors.
    if (style != 0)
        return {Rgb(230, 241, 250), Rgb(75, 115, 188), Rgb(203, 225, 241),
                Rgb(66, 66, 66),    Rgb(0, 0, 0),      Rgb(255, 255, 255)};
    return {platform::vbButtonFace, platform::vbButtonShadow, Rgb(255, 255, 255), Rgb(99, 99, 99),
            Rgb(0, 0, 0),           Rgb(255, 255, 255)};
}

void ctlVelButton::SetVelColorStyle(int16_t value)
{
    velColorStyle_ = value;
    // The set must be replaced before ApplyRestColors, which reads colors_ and also puts the check
    // box back to its unpressed colours.
    colors_ = ColorsOf(value);
    ApplyRestColors();
    PropertyChanged("VelColorStyle");
}

void ctlVelButton::ApplyRestColors()
{
    SetPressed(false);
    Shape1().SetFillColor(colors_.disabledFace);
    Shape1().SetBorderColor(colors_.frame);
    Label1().SetForeColor(colors_.frame);
}

void ctlVelButton::SetPressed(bool pressed)
{
    Check1().SetBackColor(pressed ? colors_.pressedFace : colors_.face);
    Check1().SetForeColor(pressed ? colors_.pressedText : colors_.text);
}

void ctlVelButton::SetCaption(const std::string& caption)
{
    Check1().SetCaption(caption);
    Label1().SetCaption(caption);
    KeepCaption(caption);
    PropertyChanged("Caption");
}

// A click checks the box; unchecking it again raises the box's Click once more, which does nothing.
void ctlVelButton::CheckClicked()
{
    if (Check1().Value() != platform::vbChecked) return;
    // Unchecked before the raise, so handlers already find the box reset and the next click can
    // check it again.
    Check1().SetValue(platform::vbUnchecked);
    Click.Raise();
}

// Disabled, the button shows its flat panel and takes no input (the form layer's gate); a press it had
// when it was disabled is over.
void ctlVelButton::EnabledChanged()
{
    SetPressed(false);
    Check1().SetVisible(Enabled());
}

void ctlVelButton::Resize()
{
    // The height is fixed at 21 pixels; only the width can be chosen from outside.
    if (Height() != 21 * kTwipsPerPixel) SetHeight(21 * kTwipsPerPixel);
    Check1().Move(0, 0, Width(), Height());
    Shape1().Move(0, 0, Width(), Height());
    platform::Label& label = Label1();
    // One pixel is left free on each side for the frame; a very narrow button gets width 0, not a
    // negative one.
    const platform::Twips width = std::max<platform::Twips>(0, Shape1().Width() - 2 * kTwipsPerPixel);
    // Integer division centres the label: a shape of 315 and a label of 240 twips give 75 / 2 =
    // 37.
    const auto top = static_cast<int16_t>(platform::CInt(Shape1().Height() - label.Height()) / 2);
    label.Move(kTwipsPerPixel, top, width, label.Height());
}

}  // namespace tolvane
