// Creation of the value control and the appliers that pass every setting on to the parts.
#include <algorithm>

#include "paramix/Win32SDK.h"
#include "paramix/ctlBitList.h"
#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "paramix/ctlParameter.h"
#include "paramix/ctlParameterKeyPreview.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/core/VbString.h"
#include "platform/forms/TextBox.h"

namespace paramix {

using platform::OleColor;

namespace {

// The pair "\r\n" is replaced first so that it gives one blank; with the single characters first
// it would give two. "a\r\nb" becomes "a b".
std::string CleanToolTip(const std::string& text)
{
    return platform::Replace(platform::Replace(platform::Replace(text, "\r\n", " "), "\r", " "), "\n", " ");
}

}  // namespace

// Replaces the value control by a new one of `type` and then hands it the stored settings, since a
// new control has none of them. The typed pointers set in the switch tell the appliers which kind
// is present; those of the other kinds stay null. A type without a case leaves the parameter with
// no value control, because the old one is already gone when the default branch returns.
void ctlParameter::CreateValueControl(int type)
{
    controlType_ = type;
    // Has to run before the switch: it nulls the same pointers that the cases set.
    RemoveValueControl();
    switch (type) {
        case ctltText: {
            auto& box = static_cast<platform::TextBox&>(
                AddControl(std::make_shared<platform::TextBox>(), "txtValue", -1));
            txtValue_ = &box;
            m_ValueControl = &box;
            break;
        }
        case ctltCheck: {
            // The object comes from a class name here, so the reference cast checks it and throws
            // std::bad_cast for another class. The text box and the button are made on the spot
            // and need no check.
            auto& check = dynamic_cast<ctlCheckBox&>(AddControl("Paramix.ctlCheckBox", "chkValue"));
            m_ValueControl = &check;
            // m_ValueControl is the outer control that is shown and later removed; chkValue_ is
            // the check box inside it, which raises the events. The list and bits cases are split
            // in the same way.
            chkValue_ = &check.CheckBox();
            chkValue_->SetCaption(labelText_);
            chkValue_->SetForeColor(ForeColor());
            break;
        }
        case ctltList: {
            auto& list = dynamic_cast<ctlDropList&>(AddControl("Paramix.ctlDropList", "cboValue"));
            m_ValueControl = &list;
            dropList_ = &list;
            cboValue_ = &list.Combo();
            break;
        }
        case ctltBits: {
            auto& bits = dynamic_cast<ctlBitList&>(AddControl("Paramix.ctlBitList", "lstValue"));
            m_ValueControl = &bits;
            bitList_ = &bits;
            lstValue_ = &bits.List();
            break;
        }
        case ctltButton: {
            auto& button = static_cast<platform::CommandButton&>(
                AddControl(std::make_shared<platform::CommandButton>(), "cmdValue", -1));
            cmdValue_ = &button;
            m_ValueControl = &button;
            button.SetCaption(labelText_);
            break;
        }
        default:
            return;
    }
    m_ValueControl->SetVisible(true);
    ConnectValueControl();
    // Repeated for each new control, because its widgets were not in the tree when the previous
    // watch was set.
    WatchParts();
    // From here the stored values go back through their own appliers. That leaves the settings as
    // they are, since a clamped or single-line value passes through unchanged, and only the new
    // parts are affected.
    ApplyEnabled(Enabled());
    ApplyLocked(locked_);
    ApplyValueToolTip(valueToolTip_);
    ApplyBackColor(BackColor());
    ApplyFont(Font());
    ApplyUpperCase(valueUpperCase_);
    ApplyMaxLength(valueMaxLength_);
    FillValueList(valueList_);
    ApplyPassword(valuePassword_);
    ApplyValueForeColor(valueForeColor_);
    ApplyValueBackColor(valueBackColor_);
    if (bitList_) bitList_->SetEntryNoBitsSetIsLocked(entryNoBitsSetIsLocked_);
}

// Takes the value control out and resets all state tied to it, including comboLocked_ and
// shownAtWrite_, so that nothing carries over to the next control. It may be called when there is
// none.
void ctlParameter::RemoveValueControl()
{
    // Cleared before the child is removed and unloaded, so that events it raises while going away
    // no longer reach the handlers of this object.
    valueConnections_.clear();
    // The child dies at the end of this function, after every reference to its parts is gone: its
    // widgets still send events to the key preview while they are destroyed.
    std::shared_ptr<platform::Control> removed;
    if (m_ValueControl) removed = Controls().Remove(*m_ValueControl);
    // The cast gives nullptr both when nothing was removed and when the control is not a
    // UserControl; Unload is skipped then.
    if (auto* uc = dynamic_cast<platform::UserControl*>(removed.get())) uc->Unload();
    m_ValueControl = nullptr;
    txtValue_ = nullptr;
    chkValue_ = nullptr;
    cboValue_ = nullptr;
    dropList_ = nullptr;
    lstValue_ = nullptr;
    bitList_ = nullptr;
    cmdValue_ = nullptr;
    comboLocked_ = false;
    shownAtWrite_.reset();
}

// Connects the events of the parts that exist. It expects the pointers to be set and
// valueConnections_ to be empty, as RemoveValueControl leaves it; a second call without that would
// handle each event twice.
void ctlParameter::ConnectValueControl()
{
    // The Control:: qualifier selects the event of the base class even where the part's class has
    // a member of the same name. `showMenu` is only passed on to PartMouseUp and is false for the
    // text box alone; the combo box gets no mouse handlers.
    auto mouse = [this](platform::Control& part, bool showMenu) {
        valueConnections_.emplace_back(part.Control::MouseDown.Connect(
            [this](int button, int, float, float) { PartMouseDown(button); }));
        // `showMenu` is captured by value because the handler outlives this call.
        valueConnections_.emplace_back(part.Control::MouseUp.Connect(
            [this, showMenu](int button, int, float, float) { PartMouseUp(button, showMenu); }));
    };
    if (txtValue_) {
        valueConnections_.emplace_back(txtValue_->Change.Connect([this] { OnTextChange(); }));
        mouse(*txtValue_, false);
    }
    if (cboValue_) {
        valueConnections_.emplace_back(cboValue_->Change.Connect([this] { OnComboChange(); }));
        valueConnections_.emplace_back(cboValue_->Control::Click.Connect([this] { OnComboClick(); }));
    }
    if (chkValue_) {
        valueConnections_.emplace_back(chkValue_->Control::Click.Connect([this] { OnCheckClick(); }));
        mouse(*chkValue_, true);
    }
    if (lstValue_) {
        valueConnections_.emplace_back(
            lstValue_->Control::KeyDown.Connect([this](int& keyCode, int&) { OnBitListKeyDown(keyCode); }));
        valueConnections_.emplace_back(
            lstValue_->Control::KeyUp.Connect([this](int&, int&) { OnBitListKeyUp(); }));
        valueConnections_.emplace_back(
            lstValue_->ItemClick.Connect([this](platform::ListItem& entry) { OnBitListItemClick(entry); }));
        mouse(*lstValue_, true);
    }
    if (cmdValue_) {
        valueConnections_.emplace_back(cmdValue_->Control::Click.Connect([this] { OnButtonClick(); }));
        mouse(*cmdValue_, true);
    }
}

void ctlParameter::WatchParts()
{
    keyPreview_->WatchTree(Widget());
}

// --- appliers ---

void ctlParameter::ApplyEnabled(bool enabled)
{
    Control::SetEnabled(enabled);  // EnabledChanged passes it to the parts
}

// Passes the enabled state on to the parts that exist. It reads Enabled() instead of taking an
// argument, so the base class must have stored the new state before.
void ctlParameter::EnabledChanged()
{
    const bool enabled = Enabled();
    if (txtValue_) txtValue_->SetEnabled(enabled);
    if (chkValue_) chkValue_->SetEnabled(enabled);
    if (cboValue_) cboValue_->SetEnabled(enabled);
    if (bitList_) {
        bitList_->SetEnabled(enabled);
        // Testing bitList_ is enough here, as lstValue_ is set and nulled together with it. The
        // entries get their text color explicitly for both states.
        lstValue_->SetForeColor(enabled ? platform::vbButtonText : platform::vbGrayText);
    }
    // A button is usable only when the parameter is enabled and not locked. ApplyLocked uses the
    // same condition, so the result does not depend on which of the two ran last.
    if (cmdValue_) cmdValue_->SetEnabled(enabled && !locked_);
}

// Stores the lock and shows it through the background: the button face color when locked,
// valueBackColor_ otherwise. The check box is handed valueBackColor_ in both states.
// ApplyValueBackColor calls this with an unchanged lock just to refresh the colors, so it must not
// return early when the value is the same.
void ctlParameter::ApplyLocked(bool locked)
{
    locked_ = locked;
    const OleColor back = locked ? platform::vbButtonFace : valueBackColor_;
    if (txtValue_) {
        txtValue_->SetLocked(locked);
        txtValue_->SetBackColor(back);
    }
    if (chkValue_) {
        chkValue_->SetLocked(locked);
        chkValue_->SetValueBackColor(valueBackColor_);
    }
    if (cboValue_) {
        // Unlike the text box and the check box, the combo box is not told about the lock; it is
        // kept in this flag, and only the color goes to the control.
        comboLocked_ = locked;
        dropList_->SetValueBackColor(back);
    }
    if (bitList_) {
        bitList_->SetValueBackColor(back);
        bitList_->UpdateIcons();
    }
    // Unlocking must not enable a button whose parameter is disabled, hence the test of both.
    if (cmdValue_) cmdValue_->SetEnabled(Enabled() && !locked);
}

// Stores the text with its line breaks already replaced, so a control created later gets the
// single-line form too. Both the outer control and the part inside it receive it; for a text box
// or a button m_ValueControl is the part itself.
void ctlParameter::ApplyValueToolTip(const std::string& toolTip)
{
    valueToolTip_ = CleanToolTip(toolTip);
    if (m_ValueControl) m_ValueControl->SetToolTipText(valueToolTip_);
    if (chkValue_) chkValue_->SetToolTipText(valueToolTip_);
    if (cboValue_) cboValue_->SetToolTipText(valueToolTip_);
    if (lstValue_) lstValue_->SetToolTipText(valueToolTip_);
}

// Colors the surface around the value, not the value field, so text box and button are left out.
// The field's own background comes from ApplyValueBackColor.
void ctlParameter::ApplyBackColor(OleColor color)
{
    Control::SetBackColor(color);
    if (chkValue_) chkValue_->SetBackColor(color);
    if (dropList_) dropList_->SetBackColor(color);
    if (bitList_) bitList_->SetBackColor(color);
}

// The check box follows the label color because it shows labelText_ as its own caption.
// CreateValueControl sets that color directly, as the labels already have theirs.
void ctlParameter::ApplyForeColor(OleColor color)
{
    Control::SetForeColor(color);
    lblLabel().SetForeColor(color);
    lblUnit().SetForeColor(color);
    if (chkValue_) chkValue_->SetForeColor(color);
}

// The drop list and its combo box are separate controls and each need the font. For the bit list
// the images are updated after the font is set, so that the update finds the new font.
void ctlParameter::ApplyFont(const platform::FontSpec& font)
{
    Control::SetFont(font);
    lblLabel().SetFont(font);
    lblUnit().SetFont(font);
    if (txtValue_) txtValue_->SetFont(font);
    if (chkValue_) chkValue_->SetFont(font);
    if (cboValue_) {
        cboValue_->SetFont(font);
        dropList_->SetFont(font);
    }
    if (lstValue_) {
        lstValue_->SetFont(font);
        bitList_->UpdateImages();
    }
    if (cmdValue_) cmdValue_->SetFont(font);
}

// Concerns the two parts that hold typed text. With another kind the setting is just stored and
// takes effect when a text box or combo box is created.
void ctlParameter::ApplyUpperCase(bool upperCase)
{
    valueUpperCase_ = upperCase;
    if (txtValue_) Win32SDK::SetUpperCaseStyle(*txtValue_, upperCase);
    if (cboValue_) Win32SDK::SetUpperCaseStyle(*cboValue_, upperCase);
}

void ctlParameter::ApplyMaxLength(int32_t maxLength)
{
    // The clamped number is what is stored: -1 becomes 0 and 70000 becomes 65535.
    valueMaxLength_ = std::clamp<int32_t>(maxLength, 0, 65535);
    if (txtValue_) txtValue_->SetMaxLength(valueMaxLength_);
}

void ctlParameter::ApplyPassword(bool password)
{
    valuePassword_ = password;
    if (txtValue_) txtValue_->SetPasswordChar(password ? "*" : "");
}

void ctlParameter::ApplyValueForeColor(OleColor color)
{
    valueForeColor_ = color;
    if (txtValue_) txtValue_->SetForeColor(color);
    if (cboValue_) cboValue_->SetForeColor(color);
    if (lstValue_) lstValue_->SetForeColor(color);
}

// Goes through ApplyLocked because the lock decides whether this color shows. While locked, a text
// box keeps the button face color and takes the new one on unlocking.
void ctlParameter::ApplyValueBackColor(OleColor color)
{
    valueBackColor_ = color;
    ApplyLocked(locked_);
}

// Stored even without a bit list, as CreateValueControl passes it to the next one.
void ctlParameter::ApplyEntryNoBitsSetIsLocked(bool locked)
{
    entryNoBitsSetIsLocked_ = locked;
    if (bitList_) bitList_->SetEntryNoBitsSetIsLocked(locked);
}

// A null picture empties the image but leaves its size alone. Any other keeps the top left corner
// and sets the size, converted from pixels to twips.
void ctlParameter::ApplyStatusIcon(const QPixmap& picture)
{
    auto& image = imgStatus();
    image.SetPicture(picture);
    // An image without stretching takes the size of its picture.
    if (!picture.isNull())
        image.Move(image.Left(), image.Top(), platform::PxToTwips(picture.width()),
                   platform::PxToTwips(picture.height()));
}

void ctlParameter::ApplyValueIcon(const QPixmap& picture)
{
    auto& image = imgValue();
    image.SetPicture(picture);
    if (!picture.isNull())
        image.Move(image.Left(), image.Top(), platform::PxToTwips(picture.width()),
                   platform::PxToTwips(picture.height()));
}

}  // namespace paramix
