#pragma once
// The navigation strip of a guided method page: Back at the left, Next and Cancel at the right and up to
// nine numbered step markers between them, the current step underlined. The page sets the step and the
// enabling of the buttons and handles CmdBtnClick; the bar never advances on its own. A nested user
// interface of its page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/widgets/NestedGui.h"

namespace platform {
class Label;
class Line;
}  // namespace platform
namespace paramix {
class ctlParamSite;
}

namespace tolvane {

class ctlVelButton;

class ctlVelProgBar : public platform::UserControl,
                      public fdt::IDtmActiveXControl,
                      public runtime::IPrivateGUI,
                      public std::enable_shared_from_this<ctlVelProgBar> {
public:
    static constexpr int kSlots = 9;
    static constexpr int kMinWidthPx = 326;
    static constexpr int kHeightPx = 21;

    ctlVelProgBar();
    ~ctlVelProgBar() override;
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlVelProgBar>(); }

    int16_t VelColorStyle() const { return velColorStyle_; }
    void SetVelColorStyle(int16_t value);
    int16_t MaxValue() const { return maxValue_; }
    // The absolute value, capped at 9.
    void SetMaxValue(int16_t value);
    int16_t Value() const { return value_; }
    // The absolute value, capped at MaxValue; below 2 Back is disabled.
    void SetValue(int16_t value);
    bool CmdBackEnabled() const { return backEnabled_; }
    void SetCmdBackEnabled(bool value);
    bool CmdNextEnabled() const { return nextEnabled_; }
    void SetCmdNextEnabled(bool value);
    bool CmdCancelEnabled() const { return cancelEnabled_; }
    void SetCmdCancelEnabled(bool value);
    std::string CmdBackCaption() const;
    void SetCmdBackCaption(const std::string& value);
    std::string CmdNextCaption() const;
    void SetCmdNextCaption(const std::string& value);
    std::string CmdCancelCaption() const;
    void SetCmdCancelCaption(const std::string& value);

    // Btn: 0 Back, 1 Next, 2 Cancel.
    platform::Event<int16_t&> CmdBtnClick;

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // --- IPrivateGUI ---
    bool CloseGUI() override;
    void LockStateChanged(bool bLockState) override;
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    void ParameterSetChanged() override;
    void ValidateParameters() override;
    void SetLanguage(int32_t languageId) override;

    // --- for the page and tests ---
    const std::string& InvokeId() const { return gui_.InvokeId(); }
    ctlVelButton& Button(const char* name) const;
    platform::Label& lblNo(int slot) const;
    platform::Line& UnderLine(int slot) const;
    paramix::ctlParamSite& ParamSite() const;
    platform::OleColor StepGrey() const { return stepGrey_; }

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override { ArrangeSteps(); }
    void Terminate() override;
    void EnterFocus() override { gui_.EnterFocus(); }
    void ExitFocus() override { gui_.ExitFocus(); }
    void AmbientChanged(const std::string& propertyName) override;

private:
    void ArrangeSteps();
    void PlaceMarkers(int16_t x);
    void RefreshSteps();
    void ApplyColorStyle();
    void InitControls();
    void InitLanguageDependedControls(int32_t languageId);
    void ButtonClicked(int16_t btn, bool refresh);

    NestedGui gui_{"ctlVelProgBar"};
    std::vector<platform::ScopedConnection> connections_;
    platform::OleColor stepGrey_ = platform::Rgb(99, 99, 99);
    int16_t velColorStyle_ = 0;
    int16_t maxValue_ = 0;
    int16_t value_ = 0;
    bool backEnabled_ = false;
    bool nextEnabled_ = true;
    bool cancelEnabled_ = false;
    bool initialised_ = false;
    bool arranging_ = false;
};

}  // namespace tolvane
