/*
 * Declares a status bar control whose states are held as plain integers and flags and are reached
 * through pairs of setters and getters. States defined by an interface also have typed overloads,
 * which forward to the integer versions so that both routes share one implementation. The control
 * is itself the target of the cycle calls Start, Disturbed and Halt, and the accessors for hosts
 * and tests let a caller see their effect. Child controls are handed out by reference, while saved
 * settings pass through ReadProperties and WriteProperties.
 */
#pragma once
// The style-guide status bar: nine panels showing, by picture and (for three) text, the connection,
// communication, data source, instance data set, changes on the device, direct mode, diagnosis,
// user role and a progress bar. It stands in for the status bar where none is registered: for the
// browser's cycle errors, the toolbar's enabling and the cycle display the extension starts.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPixmap>

#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/container/ISGStatusBarSettings.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateCycleOperation.h"
#include "wayfell/frame/WayfellEnums.h"
#include "wayfell/panes/PaneSite.h"
#include "wayfell/panes/status/ExtensionCycleForwarding.h"

namespace platform {
// Only references to these types appear in the class, so forward declarations are enough here; a
// source file that calls their members has to include their headers itself.
class ImageList;
class ProgressBar;
class StatusBar;
class Timer;
}  // namespace platform

namespace wayfell {

class clsCompDictionary;
class ctlIconPanel;
class IPrivateCycle;

// Values 6 to 9 combine both sources: 6 has neither locked, 7 the data set, 8 the device and 9
// both. The numbers are spelled out because hosts pass them as plain int32_t, so renumbering would
// change what existing callers mean.
enum DataSourceStateConstants : int32_t {
    dssNone = 0,
    dssInitial = 1,
    dssDataset = 2,
    dssDatasetLocked = 3,
    dssDevice = 4,
    dssDeviceLocked = 5,
    dssDatasetDevice = 6,
    dssDatasetLockedDevice = 7,
    dssDatasetDeviceLocked = 8,
    dssDatasetLockedDeviceLocked = 9,
};
enum DeviceDiagStateConstants : int32_t {
    ddsNone = 0,
    ddsFailure = 1,
    ddsFuncCheck = 2,
    ddsOffSpec = 3,
    ddsMaintenance = 4,
    ddsValid = 5,
    ddsInactive = 6,
};
enum DiagPanelTypeConstants : int32_t {
    dptOneLastStatusVisible = 0,
    dptOnePriorStatusVisible = 1,
    dptAllStatusVisible = 2,
};
enum UserRoleConstants : int32_t {
    usrNone = 0,
    usrObserver = 1,
    usrOperator = 2,
    usrMaintenance = 3,
    usrPlanningEngineer = 4,
    usrAdministrator = 5,
    usrOEM = 6,
};
enum PanelSizeBehaviourConstants : int32_t {
    psbMaximizedFixed = 0,
    psbContentAdjusted = 1,
    psbContentAdjustedWithMin = 2,
    psbFixed = 3,
};

// Instances have to be owned by a std::shared_ptr, since shared_from_this() throws
// std::bad_weak_ptr on an object created on the stack or held by a bare pointer. Create() and
// Make() are the ways to get one.
class ctlSGStatusBar : public platform::UserControl,
                       public platform::IHtmlHostedObject,
                       public std::enable_shared_from_this<ctlSGStatusBar>,
                       public ExtensionCycleForwarding,
                       public IPrivateCycleOperation,
                       public ISGStatusBarSettings {
public:
    static constexpr const char* kProgId = "Wayfell.ctlSGStatusBar";
    static constexpr const char* kClsid = "{33740BCE-3677-4A77-8F9E-8B9DACE76460}";
    static constexpr const char* kIid = "{308A6307-E173-43C2-8684-9245A4FAD7A6}";
    static constexpr const char* kEventIid = "{2F61007E-EDA6-4A46-BC26-94CB93C3316D}";

    ctlSGStatusBar();
    // Declaring this name hides every base overload called Create, which is why the
    // using-declaration after it brings them back into scope.
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlSGStatusBar>(); }

    // --- _ctlSGStatusBar ---
    // A number outside SGConnectStateConstants is refused.
    void SetConnectState(int32_t state);
    // The cast selects the int32_t overload. Passing the enum on unchanged would pick this same
    // function again and recurse without end.
    void SetConnectState(SGConnectStateConstants state) override { SetConnectState(int32_t(state)); }
    // The state is stored as an integer, so it is cast back to the enum here; the cast itself
    // checks no range.
    SGConnectStateConstants ConnectState() override
    {
        return static_cast<SGConnectStateConstants>(connectState_);
    }
    // The picture is taken by non-const reference, as in the other icon setters: callers need a
    // named QPixmap, not a temporary, and must expect that the call may change it.
    void SetConnectStateIcon(int32_t connectStateIndex, QPixmap& picture);
    QPixmap ConnectStateIcon(int32_t connectStateIndex) const;
    void SetCommInProgress(bool active);
    bool CommInProgress() const { return commInProgress_; }
    void SetCommInProgressIcon(bool CommInProgressVal, int32_t stateNum, QPixmap& picture);
    QPixmap CommInProgressIcon(bool CommInProgressVal, int32_t stateNum) const;
    void SetDataSourceState(int32_t state);
    int32_t DataSourceState() const { return dataSourceState_; }
    void SetDataSourceStateIcon(int32_t index, QPixmap& picture);
    QPixmap DataSourceStateIcon(int32_t index) const;
    void SetInstanceDataSet(int32_t state);
    // Needs the same cast as SetConnectState to reach the integer overload and not itself.
    void SetInstanceDataSet(InstanceDataSetConstants state) override { SetInstanceDataSet(int32_t(state)); }
    InstanceDataSetConstants InstanceDataSet() override
    {
        return static_cast<InstanceDataSetConstants>(instanceDataSet_);
    }
    void SetInstanceDataSetIcon(int32_t index, QPixmap& picture);
    QPixmap InstanceDataSetIcon(int32_t index) const;
    void SetChangesOnDevice(bool active);
    bool ChangesOnDevice() const { return changesOnDevice_; }
    void SetChangesOnDeviceIcon(bool value, QPixmap& picture);
    QPixmap ChangesOnDeviceIcon(bool value) const;
    void SetDirectMode(bool active);
    bool DirectMode() const { return directMode_; }
    void SetDirectModeIcon(bool value, QPixmap& picture);
    QPixmap DirectModeIcon(bool value) const;
    // Takes a state together with a flag, whereas SetUserRole and its like replace one value.
    // Switching one diagnosis state on therefore does not by itself say that another is off.
    void SetDeviceDiagState(int32_t state, bool active);
    bool DeviceDiagState(int32_t state) const;
    void SetDeviceDiagStateEnabled(int32_t state, bool enabled);
    bool DeviceDiagStateEnabled(int32_t state) const;
    void SetDeviceDiagStateIcon(int32_t state, bool ActiveState, QPixmap& picture);
    QPixmap DeviceDiagStateIcon(int32_t state, bool ActiveState) const;
    void SetDiagPanelType(int32_t type);
    int32_t DiagPanelType() const { return diagPanelType_; }
    void SetUserRole(int32_t role);
    int32_t UserRole() const { return userRole_; }
    void SetProgressBarMax(float max);
    float ProgressBarMax() const;
    void SetProgressBarValue(float value);
    float ProgressBarValue() const;
    void SetPanelSizeBehaviour(int32_t behaviour);
    int32_t PanelSizeBehaviour() const { return panelSizeBehaviour_; }
    void SetToolTipsEnabled(bool enabled) override;
    bool ToolTipsEnabled() const { return toolTipsEnabled_; }
    void SetPanelPosition(int32_t panel, int32_t position);
    int32_t PanelPosition(int32_t panel) const;
    void SetPanelVisible(int32_t panel, bool visible);
    bool PanelVisible(int32_t panel) const;
    void PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary);
    // The width is given in pixels, so a value in platform::Twips must be converted before it is
    // passed.
    void SetPanelMinWidth(float pixels);
    float PanelMinWidth() const { return panelMinWidth_; }

    // --- IPrivateCycleOperation ---
    void Start() override;
    // A disturbed cycle ends the display exactly as a regular stop does; a caller cannot tell the
    // two apart from the state left behind.
    void Disturbed() override { Halt(); }
    void Halt() override;

    // The document goes straight to site_, and the control keeps no second reference that would
    // have to be updated with it.
    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        site_.SetDocument(document);
    }

    // --- state, for hosts and tests ---
    int32_t CycleState() const { return cycleState_; }
    // Kept in a field of its own beside the cycle state, so neither value should be derived from
    // the other.
    bool CycleRunning() const { return running_; }
    int32_t BlinkState() const { return blinkState_; }
    int32_t BlinkCount() const { return blinkCount_; }
    // The reference points to a child of this control, so it must not be kept beyond the control's
    // life.
    platform::StatusBar& StatusBar1() const;
    ctlIconPanel& ctlDeviceDiagIcons() const;
    platform::ProgressBar& ProgressBar1() const;
    platform::ImageList& imlIcons() const;
    platform::Timer& tmrCommInProgressCycle() const;
    // The key of the picture a panel shows ("" for none).
    std::string PanelPictureKey(int32_t panel) const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    // Sets no properties: a newly placed control begins with the member initialisers below and
    // whatever Initialize() does.
    void InitProperties() override { CountBlinkImages(); }
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    // Releases the subscriptions while the object is still whole, so that no handler is called on
    // a control that is being taken down.
    void Terminate() override { connections_.clear(); }

private:
    std::shared_ptr<IPrivateCycle> ExtensionCycle() const override;
    void FollowCyclicRefreshEnable(bool enable) override;
    void Announce(const std::string& name);
    clsCompDictionary& Dictionary();
    std::string Text(const std::string& key, const char* attribute);
    int PanelHeight() const;
    QPixmap PictureOf(const std::string& key) const;
    void RefreshPanel(int32_t panel);
    void RefreshAllPanels();
    void ShowPanelState(int32_t panel, const std::string& pictureKey, bool textShown,
                        const std::string& textKey);
    void ShowDiagnosisState(int32_t state, bool all);
    void ShowDiagnosisIcon(int32_t icon, const std::string& key);
    void RefreshProgressPanel();
    void LayoutEmbeddedControls();
    void MeasureStateTexts();
    bool ReplaceStateImage(const std::string& key, QPixmap& picture);
    void CountBlinkImages();
    void OnBlinkTimer();
    void PauseCycleDisplay();
    int32_t HighestActiveState() const;
    // The field comes in by reference so that one routine can serve several integer states, with
    // the key, panel and property name supplied by the caller.
    void SetKeyedState(int32_t& field, int32_t value, const std::string& key, int32_t panel,
                       const char* name);
    void SetFlagState(bool& field, bool value, int32_t panel, const char* name);
    void ReplaceAndRefresh(const std::string& key, QPixmap& picture, int32_t panel);

    PaneSite site_;
    std::vector<platform::ScopedConnection> connections_;
    std::shared_ptr<clsCompDictionary> dictionary_;
    std::map<std::string, float> textWidths_;
    std::map<int32_t, std::string> pictureKeys_;
    // Declared as int32_t and not as its enum, because an enum member could not bind to the
    // int32_t& that SetKeyedState takes. The same goes for the other integer states.
    int32_t connectState_ = cnsNone;
    bool commInProgress_ = false;
    int32_t blinkState_ = 0;
    int32_t blinkCount_ = 0;
    int32_t dataSourceState_ = dssNone;
    int32_t instanceDataSet_ = idsNone;
    bool changesOnDevice_ = false;
    bool directMode_ = false;
    int32_t activeDiag_ = 0;
    int32_t enabledDiag_ = 0;
    int32_t diagPanelType_ = dptOnePriorStatusVisible;
    int32_t userRole_ = usrNone;
    int32_t panelSizeBehaviour_ = psbMaximizedFixed;
    float panelMinWidth_ = 4;
    bool toolTipsEnabled_ = true;
    int32_t cycleState_ = 0;
    bool running_ = false;
    bool resizing_ = false;
    bool reading_ = false;
};

}  // namespace wayfell
