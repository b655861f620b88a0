#pragma once
// The communication monitor (function 102): a coloured log of the FDT calls the DTM object receives and
// of its communication events, with a filter for each kind, Clear and Save. While it is open the DTM
// object writes its lines here (CtlMonitorPointer). The DTM object is held without owning it: a monitor
// left open after the DTM went writes nothing and calls nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/dtm/IMonitorLines.h"
#include "tolvane/dtm/MonitorLog.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "tolvane/pagehost/IPrivateGUIStyleGuide.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"

namespace platform {
class CheckBox;
class CommandButton;
class PictureBox;
class RichTextBox;
}  // namespace platform

namespace runtime {
class DTMContext;
}

namespace paramix {
class ctlParamHelp;
class ctlParamSite;
}  // namespace paramix

namespace tolvane {

class DTMMain;

class ctlMonitor : public platform::UserControl,
                   public fdt::IDtmActiveXControl,
                   public runtime::IPrivateGUI,
                   public IPrivateGUIExtenstions,
                   public IPrivateGUIStyleGuide,
                   public IMonitorLines,
                   public wayfell::IPrivateGUIWholeFrame,
                   public std::enable_shared_from_this<ctlMonitor> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlMonitor";
    static constexpr const char* kClsid = "{6D0A4E27-9B31-4C58-A7F2-3E85C1D904B6}";
    static constexpr const char* kTraceName = "ctlMonitor";
    static constexpr int kMaxLength = 5000000;

    ctlMonitor();
    ~ctlMonitor() override;
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlMonitor>(); }
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlMonitor>(); }

    // --- IMonitorLines: the one member the DTM object calls ---
    void MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg) override;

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

    // --- IPrivateGUIExtenstions ---
    std::shared_ptr<platform::ComObject> GetParamHelpCtl() override;
    void GetDisplayedParameters(ElementCollection& collPars) override;

    // --- contained controls ---
    platform::RichTextBox& RichTextBoxComm() const;
    platform::CheckBox& chkFDTInterface() const;
    platform::CheckBox& chkOBXProtocols() const;
    platform::CommandButton& btnSave() const;
    platform::CommandButton& btnClear() const;
    paramix::ctlParamSite& ctlParamSite1() const;

    const MonitorLog& Log() const { return log_; }
    const std::string& InvokeId() const { return m_InvokeId; }
    bool InitDone() const { return m_bInitDone; }
    // --- IPrivateGUIStyleGuide ---
    void ChangeStyleGuideColors() override;
    void ChangeControlsPosition() override;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;
    void EnterFocus() override;
    void ExitFocus() override;
    void AmbientChanged(const std::string& propertyName) override;
    void Terminate() override;

private:
    std::shared_ptr<runtime::DTMContext> Context() const;
    void Trace(const char* member, const std::string& text) const;
    void InitControls(runtime::DTMContext& context);
    void InitLanguageDependedControls(int32_t languageId);
    void AppendToBox(const std::string& dropped, const std::string& Textline, int32_t Color);
    void SaveLog();
    void ClearLog();
    void ConnectEvents();

    std::weak_ptr<DTMMain> m_DTM;
    std::string m_InvokeId;
    bool m_bInitDone = false;
    MonitorLog log_{kMaxLength};
    std::vector<platform::Connection> connections_;
};

}  // namespace tolvane
