#pragma once
// The frame of the function windows the frame opens by function id: registration with the GUI
// manager, the data-set lock (given back by the last user interface; a window may go without it),
// the close request to the frame, the runtime's notices, and the request cycle on the window's
// request list, which runs back to back from completion to completion. A window adds its form, its
// set-up, its layout and what a good completion does.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Variant.h"
#include "platform/forms/UserControl.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "tolvane/pagehost/IPrivateGUIStyleGuide.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"

namespace runtime {
class DTMContext;
class RequestList;
}  // namespace runtime

namespace paramix {
class ctlParamSite;
}

namespace tolvane {

class DTMMain;
class clsDataElement;

class OnlineWindow : public platform::UserControl,
                     public fdt::IDtmActiveXControl,
                     public runtime::IPrivateGUI,
                     public runtime::IPrivateProcess,
                     public IPrivateGUIExtenstions,
                     public IPrivateGUIStyleGuide,
                     public IPrivatePrint,
                     public wayfell::IPrivateGUIWholeFrame,
                     public std::enable_shared_from_this<OnlineWindow> {
public:
    explicit OnlineWindow(std::string name);
    ~OnlineWindow() override;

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

    // --- IPrivatePrint ---
    std::vector<PrintableControl> GetParameters(const std::string& controlName) override;

    // --- IPrivateProcess ---
    void OnProcessProgress(const std::string& invokeId, int32_t percent,
                           const platform::Variant& extra) override;
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override;

    // --- IPrivateGUIStyleGuide ---
    void ChangeStyleGuideColors() override;
    void ChangeControlsPosition() override;

    const std::string& WindowName() const { return name_; }
    const std::string& InvokeId() const { return invokeId_; }
    // The DTM's context while the window holds the DTM, else nullptr.
    runtime::DTMContext* Context() const;
    runtime::RequestList* List() const { return list_.get(); }
    // Opened by the frame (true) or as a page of the main user interface's tree (invoke id ending "$").
    bool TopLevel() const;
    // True while an exchange of this window's list is awaited.
    bool ExchangeAwaited() const { return !awaitedId_.empty(); }

protected:
    // The window's own set-up (the common steps are in InitCommon).
    virtual void InitControls() = 0;
    virtual void InitLanguageDependedControls(int32_t languageId);
    virtual void OwnColors() {}
    // The window's own layout after the headline, the back panel and the button strip.
    virtual void PlaceControls() {}
    // A completion of the awaited exchange; `good` after the frame's completion test on `checkTag`.
    virtual void Completed(const std::string& invokeId, bool good) = 0;
    // A completion of an exchange this window no longer waits for (started before a Stop).
    virtual void Dropped(const std::string& invokeId) {}
    // The reading failed because the person disconnected the device: no fault, so no message; the
    // cycle ends.
    virtual void Disconnected();
    // The element whose status flags decide whether a completion is good.
    virtual std::string CheckElementTag() const = 0;
    // False for a window whose exchange may leave out a request the device does not answer.
    virtual bool EveryRequestCounts() const { return true; }
    // False for a window that opens like a device page: it neither takes nor gives back the data-set lock.
    virtual bool TakesDataSetLock() const { return true; }
    // The picture box under the headline that holds the window's controls.
    virtual std::string BackPanelName() const { return "ObserveBack"; }

    // `onlineLinks`: the parameter links take values in online mode.
    void InitCommon(bool onlineLinks = false);
    // The device picture into "DeviceImage"; a missing picture leaves it empty.
    void LoadDeviceImage();
    // A picture file under "Resources" beside the library, or our SVG drawing of the same name.
    static std::string ResourcePicture(const std::string& file);
    bool ExitControls();
    void EnablePage(bool bEnable);
    paramix::ctlParamSite& Site();

    // Queues a read of the element `tag` names (a group tag ends with "/"); false when the data set
    // has no such element.
    bool AddRead(const std::string& tag);
    // Starts an exchange of the queued requests. On failure the message "error_during_connection" is
    // shown, the list is cleared and its connection closed, and false comes back. An empty list is a
    // failure too: it would only complete and start again at once.
    bool StartExchange(const std::string& procedure);
    // Starts the same list again after a good completion; on failure the cycle ends (cleared, closed)
    // and "error_during_connection" is shown.
    bool RestartExchange();
    // Clears the list and closes its connection; a completion still under way is then dropped.
    void EndCycle();
    // The link is closing or closed because it was asked to, not because it broke.
    bool DisconnectRequested() const;
    void ShowCommonText(const std::string& key);
    std::string KeyText(const std::string& key) const;
    void Trace(const std::string& suffix, const std::string& text) const;
    std::shared_ptr<clsDataElement> Element(const std::string& tag) const;
    // A completion whose extra data reports a failed request, whose exchange had a request refused,
    // answered busy or unanswered, or whose check element holds a communication error.
    bool IsBadCompletion(const platform::Variant& extra) const;

    void Resize() override;
    void Terminate() override;
    void EnterFocus() override;
    void ExitFocus() override;
    void AmbientChanged(const std::string& propertyName) override;

private:
    bool OwnsDataSetLock() const;
    // Undoes a failed Init: no list, no registration, no DTM.
    void Abandon();
    void StopList();

    std::string name_;
    std::shared_ptr<DTMMain> dtm_;
    std::string invokeId_;
    std::unique_ptr<runtime::RequestList> list_;
    std::string awaitedId_;
};

}  // namespace tolvane
