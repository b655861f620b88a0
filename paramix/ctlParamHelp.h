#pragma once
// The help panel: shows a help text beside another window of the page (the attached window), places
// itself by AutoPosition, takes the focus and hides on Esc or when the focus leaves it, unless the
// page vetoes through QueryClose. A second style shows one line as a fixed tool tip.
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"

namespace platform {
class TextBox;
}

namespace paramix {

enum ctlAutoPosition : int32_t {
    ctapPositionNone = 0,
    ctapPositionLeft = 1,
    ctapPositionTop = 2,
    ctapPositionWidth = 4,
    ctapPositionHeight = 8,
};

enum ctlStyleMode : int32_t {
    ctsmHelp = 0,
    ctsmFixedTooltip = 1,
};

class ctlParamHelp : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Paramix.ctlParamHelp";
    static constexpr const char* kClsid = "{72578F78-253B-4FEF-8575-5D2F025602B7}";

    ctlParamHelp();
    ~ctlParamHelp() override;
    static std::shared_ptr<platform::Control> Create();

    // Hides Control::SetEnabled, SetBackColor, SetForeColor and SetFont: the help box follows them.
    void SetEnabled(bool enabled);
    void SetBackColor(platform::OleColor color) override;
    void SetForeColor(platform::OleColor color) override;
    void SetFont(const platform::FontSpec& font);

    const std::string& HelpText() const { return helpText_; }
    void SetHelpText(const std::string& text);
    int32_t AutoPosition() const { return autoPosition_; }
    void SetAutoPosition(int32_t value);
    const std::string& DirectModeTooltipText() const { return tooltipText_; }
    void SetDirectModeTooltipText(const std::string& text);
    int32_t Style() const { return style_; }
    void SetStyle(int32_t style);
    QWidget* hWnd() const { return Widget(); }

    // Attaches the panel to `hWnd` (nullptr detaches) and places it beside that window.
    void AttachCtl(QWidget* hWnd);
    void DetachCtl() { AttachCtl(nullptr); }
    QWidget* AttachedWindow() const { return attached_; }
    bool HasFocusFlag() const { return focus_; }

    platform::TextBox& txtHelp() const;
    platform::TextBox& txtTooltip() const;

    // bCancelClose: False on entry; True keeps the panel shown.
    platform::Event<bool&> QueryClose;

    // The panel's key handling, ahead of its text boxes; `inHelpBox` when the key arrived there.
    void PreviewKeyDown(int& KeyCode, int Shift, bool inHelpBox);

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void EnterFocus() override;
    void ExitFocus() override;

private:
    void ApplyFont(const platform::FontSpec& font);
    void ApplyStyle(int32_t style);
    void LayoutControls();
    void PlaceHelpWindow();
    void ShowHelpWindow(bool show);
    void GiveFocusBack();
    // Rectangle of `w` in the client pixels of the panel's container; nullopt when it cannot be read.
    std::optional<QRect> RectInContainer(const QWidget* w) const;
    int TextHeightPixels(const std::string& text) const;
    int TextWidthPixels(const std::string& text) const;

    std::string helpText_;
    std::string tooltipText_;
    int32_t style_ = ctsmHelp;
    int32_t autoPosition_ = 15;
    QPointer<QWidget> attached_;
    int rememberedHeight_ = -1;
    bool focus_ = false;
    std::vector<platform::ScopedConnection> connections_;
};

}  // namespace paramix
