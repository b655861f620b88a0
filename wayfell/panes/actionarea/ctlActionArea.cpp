/*
 * Keeps four dialog buttons in step with one number, the button state. SetButtonState stores it
 * and ArrangeButtons turns it into visible and enabled flags, while Resize lines the buttons up
 * from the right edge. Initialize connects each button to OnClick, which raises the pane's own
 * event and then the browser's. The kButtons table is indexed by the button constants, so its
 * order, the enum and the control names in the form must agree.
 */
#include "wayfell/panes/actionarea/ctlActionArea.h"

#include <array>

#include "platform/core/VbConv.h"
#include "platform/forms/CommandButton.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

namespace {

using platform::ControlKind;

// Space between the buttons and to the right edge: 240 twips, which is 16 pixels at 96 dpi.
constexpr platform::Twips kGap = 240;

struct ButtonInfo {
    const char* control;
    const char* key;
};

// In the order of ActionAreaButtonConstants.
constexpr std::array<ButtonInfo, 4> kButtons = {{{"cmdOK", "acbcOKBtn"},
                                                 {"cmdCancel", "acbcCancelBtn"},
                                                 {"cmdApply", "acbcApplyBtn"},
                                                 {"cmdClose", "acbcCloseBtn"}}};

}  // namespace

ctlActionArea::ctlActionArea() : UserControl("ctlActionArea") {}

std::shared_ptr<platform::Control> ctlActionArea::Create()
{
    return std::make_shared<ctlActionArea>();
}

const platform::FormTable& ctlActionArea::Form() const
{
    // Apply and Close share one place, since ArrangeButtons never shows both. Close starts hidden
    // and disabled to match the OK, Cancel and Apply layout.
    static const platform::FormTable table = {
        {ControlKind::CommandButton, "cmdOK", -1, "", 2850, 75, 1095, 330, {{"Caption", "OK"}}},
        {ControlKind::CommandButton, "cmdCancel", -1, "", 4185, 75, 1095, 330, {{"Caption", "Cancel"}}},
        {ControlKind::CommandButton, "cmdApply", -1, "", 5520, 75, 1095, 330, {{"Caption", "Apply"}}},
        {ControlKind::CommandButton,
         "cmdClose",
         -1,
         "",
         5520,
         75,
         1095,
         330,
         {{"Caption", "Close"}, {"Enabled", false}, {"Visible", false}}},
    };
    return table;
}

platform::CommandButton& ctlActionArea::Button(ActionAreaButtonConstants button) const
{
    // The constant is used directly as an index, so it must be 0 to 3, and the controls must exist
    // already. A control of another kind makes the reference cast throw.
    return dynamic_cast<platform::CommandButton&>(*Controls().Find(kButtons[button].control));
}
platform::CommandButton& ctlActionArea::cmdOK() const
{
    return Button(acbcOKBtn);
}
platform::CommandButton& ctlActionArea::cmdCancel() const
{
    return Button(acbcCancelBtn);
}
platform::CommandButton& ctlActionArea::cmdApply() const
{
    return Button(acbcApplyBtn);
}
platform::CommandButton& ctlActionArea::cmdClose() const
{
    return Button(acbcCloseBtn);
}

void ctlActionArea::Initialize()
{
    for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
        const auto button = static_cast<ActionAreaButtonConstants>(i);
        // The button is captured by value because the loop variable is gone when the click comes.
        // The handler also holds a plain this, which is why Terminate drops the connections.
        connections_.emplace_back(Button(button).Click.Connect([this, button] { OnClick(button); }));
    }
}

void ctlActionArea::InitProperties()
{
    // A new control still holds acbsClose (0), so this counts as a change and arranges the
    // buttons.
    SetButtonState(acbsOKCancelApply);
}

void ctlActionArea::ReadProperties(const platform::PropertyBag& bag)
{
    // Loading is not an edit: while this is set, SetButtonState does not report a changed
    // property.
    reading_ = true;
    if (!bag.Contains("ButtonState")) {
        // Placed without a stored state: the designed buttons, as for a new control.
        SetButtonState(acbsOKCancelApply);
    } else {
        const int32_t stored =
            platform::CLng(bag.ReadProperty("ButtonState", platform::Variant(buttonState_)));
        // A stored 0 equals the current value; arrange anyway so that the buttons match it.
        if (stored == buttonState_) ArrangeButtons();
        SetButtonState(stored);
    }
    reading_ = false;
}

void ctlActionArea::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("ButtonState", platform::Variant(buttonState_));
}

void ctlActionArea::SetButtonState(int32_t state)
{
    if (state == buttonState_) return;
    buttonState_ = state;
    ArrangeButtons();
    if (!reading_) PropertyChanged("ButtonState");
}

void ctlActionArea::ArrangeButtons()
{
    // State 3 shows OK, Cancel and Apply with Apply greyed; state 4 leaves only Cancel enabled;
    // state 1 shows Close alone, greyed. An unknown number such as 9 shows the first three
    // buttons, all disabled.
    const int32_t s = buttonState_;
    const bool closeOnly = s == acbsClose || s == acbsDisClose;
    const bool known = s >= acbsClose && s <= acbsDisOKDisCancelDisApply;
    for (auto* b : {&cmdOK(), &cmdCancel(), &cmdApply()}) b->SetVisible(!closeOnly);
    cmdClose().SetVisible(closeOnly);
    cmdOK().SetEnabled(known && (s == acbsOKCancelApply || s == acbsOKCancelDisApply));
    cmdCancel().SetEnabled(known && s >= acbsOKCancelApply && s <= acbsDisOKCancelDisApply);
    cmdApply().SetEnabled(s == acbsOKCancelApply);
    cmdClose().SetEnabled(s == acbsClose);
}

void ctlActionArea::Resize()
{
    const platform::Twips width = ScaleWidth();
    const platform::Twips height = ScaleHeight();
    auto place = [height](platform::CommandButton& b, platform::Twips left) {
        b.Move(left, (height - b.Height()) / 2);
    };
    // Apply must be placed before Cancel, and Cancel before OK, because each takes its position
    // from its right neighbour. At a width of 7000, Apply goes to 5665, Cancel to 4330 and OK to
    // 2995.
    place(cmdClose(), width - kGap - cmdClose().Width());
    place(cmdApply(), width - kGap - cmdApply().Width());
    place(cmdCancel(), cmdApply().Left() - kGap - cmdCancel().Width());
    place(cmdOK(), cmdCancel().Left() - kGap - cmdOK().Width());
}

void ctlActionArea::PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary)
{
    dictionary_ = CompDictionary;
    if (!dictionary_) dictionary_ = std::make_shared<clsCompDictionary>();
    for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
        // The texts are copied into the captions now, so a dictionary changed later shows only
        // after another call.
        Button(static_cast<ActionAreaButtonConstants>(i))
            .SetCaption(dictionary_->GetDictText(TypeName(), kButtons[i].key, "text"));
    }
}

void ctlActionArea::OnClick(ActionAreaButtonConstants button)
{
    ClickButton.Raise(button);
    // The browser is looked up after the pane's own event; if a handler has released the page by
    // then, the lookup gives null and this step drops out.
    if (const auto browser = site_.FindNavBrowser()) browser->RaiseClickActionArea(button);
}

void ctlActionArea::Show()
{
    site_.Register(shared_from_this(), "ActionArea");
}

void ctlActionArea::Hide()
{
    site_.Unregister(this);
}

}  // namespace wayfell
