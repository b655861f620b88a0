#pragma once
// The check box value control of the parameter control: a drawn check picture, a caption cut to its
// width with a trim string, a focus rectangle around the caption and a pressed look while Space is held
// or while the control is locked. Click is raised for every change of Value that is shown, by the user
// or by code; changing Enabled shows the picture for the new state without Click.
//
// Members shadowing those of platform::Control (Font, ToolTipText) are the control's own: the caption's
// font and tool tip. Through platform::Control they are the extender's. Positions and widths given here
// are pixels of the control.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"

namespace platform {
class Label;
class PictureBox;
class ImageList;
}  // namespace platform

namespace paramix {

class InputHook;

class ctlCheckBox : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Paramix.ctlCheckBox";
    static constexpr const char* kClsid = "{D3BBF6ED-E961-4AEB-B1F4-D90E1352DCC8}";
    static std::shared_ptr<platform::Control> Make();

    ctlCheckBox();
    ~ctlCheckBox() override;

    ctlCheckBox& CheckBox() { return *this; }
    void SetBackColor(platform::OleColor color) override;
    void SetCaption(const std::string& caption) override;
    float CaptionWidth() const;
    const platform::FontSpec& Font() const;
    void SetFont(const platform::FontSpec& font);
    void SetForeColor(platform::OleColor color) override;
    QWidget* hWnd() const { return Widget(); }
    // The caption has no window of its own; it is drawn on the check box.
    QWidget* hWndCaption() const { return Widget(); }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    float PictureWidth() const;
    const std::string& ToolTipText() const;
    void SetToolTipText(const std::string& text);
    int16_t Value() const { return value_; }
    void SetValue(int16_t value);
    platform::OleColor ValueBackColor() const { return valueBackColor_; }
    void SetValueBackColor(platform::OleColor color);
    void TrimCaption(const std::string& newCaption, const std::string& TrimString);

    // The index (1..4) of the picture shown now, and whether the pressed (button-face) colour is behind it.
    int PictureIndex() const { return pictureIndex_; }
    platform::OleColor PictureBackColor() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;
    void Paint(QPainter& painter) override;
    void EnabledChanged() override;
    bool ClickOnMouseUp() const override { return false; }

private:
    platform::PictureBox& Picture() const;
    platform::Label& CaptionLabel() const;
    platform::ImageList& Images() const;

    bool HandleInput(QObject* watched, QEvent* event);
    void OnKeyDown(int keyCode, int shift);
    void OnKeyUp(int keyCode, int shift);
    void OnMouseDown(QWidget* part, QEvent* event);
    void OnMouseUp(QWidget* part, QEvent* event);
    void SetFocusFlag(bool focus);
    void Toggle();
    void ShowValue(bool raiseClick);
    void ApplyPictureBackColor();

    std::unique_ptr<InputHook> hook_;
    int16_t value_ = 0;
    int pictureIndex_ = 1;
    platform::OleColor valueBackColor_ = platform::vbWindowBackground;
    bool locked_ = false;
    bool shownEnabled_ = true;
    bool pressed_ = false;
    bool focusFlag_ = false;
    bool keyFlag_ = false;
    bool leftButtonFlag_ = false;
    bool clickFlag_ = false;
};

}  // namespace paramix
