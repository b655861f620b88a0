#pragma once
// The drop-list value control of the parameter control. The visible combo box cboValue holds the value
// texts cut to the list's width (item data: the value-list numbers); the hidden cboList holds the full
// texts. A read-only overlay over the combo's edit field shows the chosen text cut to the field, with
// the full text as its tool tip. Entries with a negative number are free entries: choosing one unlocks
// the overlay for typing a number, which becomes the combo's text.
//
// Keys typed into the overlay go to the control that holds the drop list as one posted key stroke each
// (PostedKeyEvent); keys without a character are not handled by the overlay itself. A holder that
// also previews the keys of the drop list's parts must ignore these posted strokes, or it sees each
// stroke twice.
//
// For the person the drop list is one field (IsOneField): the focus in the overlay is the focus in the
// drop list, and the wheel changes the choice, over the overlay as over the combo, only while it holds the
// focus; otherwise the wheel scrolls the page (the form layer's input gate).
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"

namespace platform {
class ComboBox;
class TextBox;
}  // namespace platform

namespace paramix {

class InputHook;

class ctlDropList : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Paramix.ctlDropList";
    static constexpr const char* kClsid = "{606CB2E1-3866-4FD7-97B2-20F8E8463E23}";
    static std::shared_ptr<platform::Control> Make();

    ctlDropList();
    ~ctlDropList() override;

    platform::ComboBox& Combo() const;
    platform::OleColor ValueBackColor() const;
    void SetValueBackColor(platform::OleColor color);
    // The font of cboValue; setting it gives it to the overlay, cboValue and cboList.
    const platform::FontSpec& Font() const;
    void SetFont(const platform::FontSpec& font);
    void TrimValueText(const std::string& TrimString);
    void TrimDropList(const std::string& TrimString);

    // The overlay, and whether it is locked (showing the cut choice) rather than open for a number.
    platform::TextBox& Overlay() const;
    bool OverlayLocked() const { return overlayLocked_; }

    bool IsOneField() const override { return true; }

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;

private:
    platform::ComboBox& FullList() const;
    void ComboClicked();
    void ComboTextChanged();
    void OverlayTextChanged();
    bool OverlayInput(QObject* watched, QEvent* event);

    std::unique_ptr<InputHook> hook_;
    std::string lastNumber_;
    bool overlayLocked_ = true;
};

}  // namespace paramix
