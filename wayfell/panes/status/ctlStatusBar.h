/*
 * Declares the control that partners reach through IPrivateStatusBar for the data state, connect
 * state, tool tips and pictures, and through IPrivateCycleOperation to start or halt the cycle
 * display. The current states sit in plain fields that the inline getters return directly, while
 * the keys of the panel pictures are kept apart from them. The hosting page hands in its document,
 * which goes on to site_. Event subscriptions live in connections_ until Terminate drops them.
 */
#pragma once
// The status bar of the navigation: connection, data and cycle states as pictures in a strip of
// eight panels, the four NAMUR symbols and two panels with tool tips only. Its cycle settings live in
// the status-bar extension, to which IPrivateCycle forwards; its own cycle picture blinks once a
// second while a cycle runs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPixmap>

#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateCycleOperation.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/panes/PaneSite.h"
#include "wayfell/panes/status/ExtensionCycleForwarding.h"
#include "wayfell/panes/status/FrameVisibility.h"
#include "wayfell/panes/status/NamurGroupVisibility.h"

namespace platform {
// Forward declarations are enough because the accessors below only return references to these
// types; code that calls into the returned objects needs the full headers.
class ImageList;
class StatusBar;
class StatusBarPanel;
class Timer;
}  // namespace platform

namespace wayfell {

class ctlStatusBarNamurIcons;
class IPrivateStatusBarExtension;

// The changed-or-error state of panel 3.
enum DataStateConstantsII : int32_t { dscIIChanged = 0, dscIIEmpty = 1, dscIIErrorAny = 2 };

// Instances must be owned by a shared_ptr, as Make provides, because shared_from_this throws
// std::bad_weak_ptr on an object that has no such owner.
class ctlStatusBar : public platform::UserControl,
                     public platform::IHtmlHostedObject,
                     public std::enable_shared_from_this<ctlStatusBar>,
                     public IPrivateCycleOperation,
                     public ExtensionCycleForwarding,
                     public FrameVisibility<IPrivateStatusBar>,
                     public NamurGroupVisibility {
public:
    static constexpr const char* kProgId = "Wayfell.ctlStatusBar";
    // COM clients find and bind to the control by these identifiers, so changing one breaks
    // clients that were built or registered with the old value.
    static constexpr const char* kClsid = "{5744CBBF-E834-40CF-AA0B-02B4895D2056}";
    static constexpr const char* kIid = "{E31C8444-0F2E-4E2B-A523-DB8D8CE98C5C}";
    static constexpr const char* kEventIid = "{3C518F95-314C-460C-B802-9B895DEACCD6}";

    ctlStatusBar();
    // Declaring Create here would hide the overloads of the base class, which is why the using
    // declaration follows it.
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlStatusBar>(); }

    using platform::Control::SetVisible;
    using platform::Control::Visible;

    // --- _ctlStatusBar ---
    void SetDataStatePicture(DataStateConstants dataStateIndex, QPixmap& picture);
    QPixmap DataStatePicture(DataStateConstants dataStateIndex) const;
    // The picture is taken by non-const reference, so a caller has to pass a named QPixmap; a
    // temporary does not bind.
    void SetCycleStatePicture(CycleStateConstants cycleStateIndex, QPixmap& picture);
    QPixmap CycleStatePicture(CycleStateConstants cycleStateIndex) const;

    // --- IPrivateCycleOperation ---
    void Start() override;
    // A disturbed cycle gets no display of its own: it ends in the same way as a halted one.
    void Disturbed() override { Halt(); }
    void Halt() override;

    // --- IPrivateStatusBar ---
    std::shared_ptr<IPrivateCycle> Cycle() override;
    // The extension's check box calls Start or Halt on the object returned here when the user
    // switches cyclic refresh while validly connected.
    std::shared_ptr<IPrivateCycleOperation> CycleOp() override;
    void SetDataState(DataStateConstants state) override;
    DataStateConstants DataState() override { return dataState_; }
    void SetConnectState(ConnectStateConstants state) override;
    ConnectStateConstants ConnectState() override { return connectState_; }
    void SetToolTipsEnabled(bool enabled) override;
    bool ToolTipsEnabled() override { return toolTipsEnabled_; }
    // Panels 1 to 8; others raise the panel collection's error.
    void SetToolTipText(StatusBarPanelConstants Index, const std::string& text) override;
    std::string ToolTipText(StatusBarPanelConstants Index) override;
    // The qualified call is needed in these forwarders: an unqualified SetHeight would find this
    // override again and recurse without end.
    void SetHeight(float height) override { platform::Control::SetHeight(height); }
    float Height() override { return platform::Control::Height(); }
    void SetWidth(float width) override { platform::Control::SetWidth(width); }
    float Width() override { return platform::Control::Width(); }
    void SetBackColor(platform::OleColor color) override;
    platform::OleColor BackColor() override { return platform::Control::BackColor(); }
    void SetDeviceStateToolTip(StateSymbolConstants stateSymbolIndex, const std::string& text) override;
    std::string DeviceStateToolTip(StateSymbolConstants stateSymbolIndex) override;
    void SetDeviceStateVisible(StateSymbolConstants stateSymbolIndex, bool visible) override;
    bool DeviceStateVisible(StateSymbolConstants stateSymbolIndex) override;
    std::shared_ptr<IPrivateStatusBarNamurIcons> DeviceStates() override;
    void SetConnectStatePicture(ConnectStateConstants connectStateIndex, QPixmap& picture) override;
    QPixmap ConnectStatePicture(ConnectStateConstants connectStateIndex) override;

    // --- IPrivateStatusBarNamurIcons ---
    void SetEnable(StateSymbolConstants Index, bool enable) override;
    bool Enable(StateSymbolConstants Index) override;

    // The document is passed straight to site_; this method stores nothing in the control itself.
    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        site_.SetDocument(document);
    }

    // --- state, for hosts and tests ---
    int32_t CycleState() const { return cycleState_; }
    int32_t ChangedOrError() const { return changedOrError_; }
    bool CycleRunning() const { return running_; }
    platform::StatusBar& status() const;
    ctlStatusBarNamurIcons& NamurIcons() const;
    platform::Timer& tmrCycle() const;
    platform::ImageList& imglstStandard() const;
    // The key of the picture a panel shows ("" for none).
    std::string PanelPictureKey(int32_t panel) const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    // Clearing the list destroys the scoped connections, so their handlers are no longer called
    // into a control that is shutting down.
    void Terminate() override { connections_.clear(); }

    void SetFrameVisible(bool visible) override;
    bool FrameVisible() override;
    void SetNamurGroupVisible(bool visible) override;
    bool NamurGroupVisible() override;

private:
    std::shared_ptr<IPrivateStatusBarExtension> FindStatusBarExtension() const;
    // Together with FollowCyclicRefreshEnable this is a hook that the forwarding base calls back
    // into; both are private because outside callers go through IPrivateCycle.
    std::shared_ptr<IPrivateCycle> ExtensionCycle() const override;
    void FollowCyclicRefreshEnable(bool enable) override;
    void Announce(const std::string& name);
    void ShowPanelPicture(int32_t panel, const std::string& key);
    void ShowConnectState(int32_t state);
    void ShowDataState(int32_t state);
    void ShowChangedOrError(int32_t state);
    void ShowCycleState(int32_t state);
    void SetCycleState(int32_t state);
    void PauseCycleDisplay();
    void OnCycleTimer();
    void OnPanelClick(const platform::StatusBarPanel& panel);
    void RefreshToolTips();
    void ResizeUserRolePanel();
    // Replaces the picture under `key`; false when `picture` is the very one there.
    bool ReplacePicture(const std::string& key, QPixmap& picture, bool keepPosition);
    // Static, so the slot depends on the index alone and not on the state of the control.
    static size_t SymbolSlot(int32_t index);

    PaneSite site_;
    std::vector<platform::ScopedConnection> connections_;
    std::array<std::string, 4> deviceStateToolTips_{};
    // The panel tool tips as set; shown while tool tips are enabled.
    std::array<std::string, 8> panelToolTips_{};
    // The array has eight slots counted from 0 while panels are numbered from 1, so panel 8
    // belongs to slot 7.
    std::array<std::string, 8> panelPictureKeys_{};
    DataStateConstants dataState_ = dscInitial;
    ConnectStateConstants connectState_ = cscNone;
    // Needs its explicit start value: a plain zero would mean dscIIChanged, not dscIIEmpty.
    int32_t changedOrError_ = dscIIEmpty;
    int32_t cycleState_ = 0;
    // Kept apart from cycleState_, so that whether a cycle runs can be asked without interpreting
    // the state number.
    bool running_ = false;
    bool toolTipsEnabled_ = true;
    bool reading_ = false;
};

}  // namespace wayfell
