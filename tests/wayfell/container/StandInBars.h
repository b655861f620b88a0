/*
 * Supplies a toolbar and two kinds of status bar that record or hold what they are given and
 * answer everything else with fixed values. The toolbar works its way from its own document to the
 * browser and on to the container each time it is told to update, and logs the answer. Both status
 * bars inherit their refresh settings from one shared class and add state fields of their own.
 * RegisterStandInBars has to run before anything asks the class registry for one of them, and a
 * test then reads the results from the concrete objects.
 */
#pragma once
// A toolbar and a status bar for the container's tests. The toolbar asks the container for the read and
// write options when told to update, as the real one does, and keeps what it learnt; the status bar
// keeps its cycle settings itself.
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "tests/wayfell/frame/StandInPane.h"
#include "wayfell/container/ISGStatusBarSettings.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell::test {

// Only the two update calls leave a trace in this class. The other setters drop their argument, so
// a getter never reflects them.
class ContainerToolbar : public StandInPane, public IPrivateStdToolbar {
public:
    // RegisterStandInBars dereferences the parsed result, so this must stay a well-formed GUID,
    // and different from those of the two status bars.
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C51}";

    // One entry for each update call, in order; -1 stands for a call that found no container.
    std::vector<int32_t> optionsSeen;
    std::vector<bool> toolTipsSeen;

    void UpdateStdToolbarReadWriteButton() override
    {
        clsNavComponents components;
        // The browser is looked up again at each call and not stored, so the toolbar keeps no
        // pointer to it. The cast gives null if the result is empty or of another class.
        auto browser =
            std::dynamic_pointer_cast<ctlNavBrowser>(components.GetNavBrowser(ContainerDocument()));
        // Without a browser there is nothing to ask, so the null is passed on instead of being
        // dereferenced.
        auto container =
            browser ? std::dynamic_pointer_cast<ctlNavigation>(browser->NavContainer()) : nullptr;
        // An entry is added even when the lookup failed, so the number of entries equals the
        // number of calls.
        optionsSeen.push_back(container ? container->GetReadWriteOptions() : -1);
    }
    void UpdateToolTips(bool IsToolTipEnabled) override { toolTipsSeen.push_back(IsToolTipEnabled); }

    void SetScaleWidth(float) override {}
    // Ignored: after SetVisible(false), Visible() still answers true.
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    // There are no button objects behind this toolbar, so callers get null and must allow for it.
    std::shared_ptr<IPrivateStdToolbarButton> Buttons(StdToolbarButtonConstants) override { return nullptr; }
    platform::ComObjectPtr ButtonsOfToolbar(StdToolbarButtonConstants) override { return nullptr; }
    int32_t PrintMenuCount() override { return 0; }
    bool ReadWriteButtonsLocked() override { return false; }
    void SetReadWriteButtonsLocked(bool) override {}
    void SetBackColor(platform::OleColor) override {}
    platform::OleColor BackColor() override { return platform::vbWhite; }
    void ButtonClick(const std::string&) override {}
    void ClickPrintMenu(const std::string&) override {}
    std::shared_ptr<IPrivateStdToolbarPrintMenu> PrintMenus(const std::string&) override { return nullptr; }
    void ClearPrintMenus() override {}
};

// Cycle settings kept in place, as the status bars forward them.
class ContainerCycleSettings : public IPrivateCycle {
public:
    // Values are stored as they come, with no range check and no link between them: disabling the
    // refresh leaves its state and its interval as they were.
    void SetCyclicRefreshEnable(bool enable) override { cyclicRefreshEnable_ = enable; }
    bool CyclicRefreshEnable() override { return cyclicRefreshEnable_; }
    void SetCyclicRefresh(int16_t state) override { cyclicRefresh_ = state; }
    int16_t CyclicRefresh() override { return cyclicRefresh_; }
    void SetCyclicRefreshLabel(const std::string& label) override { cyclicRefreshLabel_ = label; }
    std::string CyclicRefreshLabel() override { return cyclicRefreshLabel_; }
    void SetInterval(int32_t interval) override { interval_ = interval; }
    int32_t Interval() override { return interval_; }
    void SetIntervalLabel(const std::string& label) override { intervalLabel_ = label; }
    std::string IntervalLabel() override { return intervalLabel_; }

private:
    bool cyclicRefreshEnable_ = true;
    int16_t cyclicRefresh_ = 0;
    std::string cyclicRefreshLabel_;
    // Interval() answers 5000 until a test or the container sets another value.
    int32_t interval_ = 5000;
    std::string intervalLabel_;
};

// One object is pane, status bar and cycle settings at once, which is why Cycle() can hand out the
// bar itself.
class ContainerStatusBar : public StandInPane, public IPrivateStatusBar, public ContainerCycleSettings {
public:
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C52}";

    // --- IPrivateStatusBar ---
    std::shared_ptr<IPrivateCycle> Cycle() override
    {
        // Casts across from the pane to its sibling base. The result shares ownership with the
        // bar, so holding the settings keeps the whole bar alive. The bar must already be owned by
        // a shared_ptr, as it is when the registry's factory makes it.
        return std::dynamic_pointer_cast<IPrivateCycle>(StandInPane::shared_from_this());
    }
    std::shared_ptr<IPrivateCycleOperation> CycleOp() override { return nullptr; }
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    void SetDataState(DataStateConstants state) override { dataState_ = state; }
    DataStateConstants DataState() override { return dataState_; }
    void SetConnectState(ConnectStateConstants state) override { connectState_ = state; }
    ConnectStateConstants ConnectState() override { return connectState_; }
    void SetToolTipsEnabled(bool enabled) override { toolTipsEnabled_ = enabled; }
    bool ToolTipsEnabled() override { return toolTipsEnabled_; }
    // Tool tip texts are dropped, and reading one gives an empty string; only the on/off switch
    // above is kept.
    void SetToolTipText(StatusBarPanelConstants, const std::string&) override {}
    std::string ToolTipText(StatusBarPanelConstants) override { return {}; }
    void SetHeight(float) override {}
    float Height() override { return 0; }
    void SetWidth(float) override {}
    float Width() override { return 0; }
    // Kept and given back, unlike the toolbar's colour, which stays white.
    void SetBackColor(platform::OleColor color) override { backColor_ = color; }
    platform::OleColor BackColor() override { return backColor_; }
    void SetDeviceStateToolTip(StateSymbolConstants, const std::string&) override {}
    std::string DeviceStateToolTip(StateSymbolConstants) override { return {}; }
    void SetDeviceStateVisible(StateSymbolConstants, bool) override {}
    bool DeviceStateVisible(StateSymbolConstants) override { return false; }
    std::shared_ptr<IPrivateStatusBarNamurIcons> DeviceStates() override { return nullptr; }
    void SetConnectStatePicture(ConnectStateConstants, QPixmap&) override {}
    // Gives a null pixmap for every state, whatever was set.
    QPixmap ConnectStatePicture(ConnectStateConstants) override { return {}; }

private:
    // Starting values, which a test can tell from what is set later.
    DataStateConstants dataState_ = dscInitial;
    ConnectStateConstants connectState_ = cscNone;
    bool toolTipsEnabled_ = true;
    platform::OleColor backColor_ = platform::vbButtonFace;
};

// Has no Cycle() method: its refresh settings are reached by casting the bar itself to
// IPrivateCycle.
class ContainerSGStatusBar : public StandInPane, public ContainerCycleSettings, public ISGStatusBarSettings {
public:
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C53}";

    SGConnectStateConstants ConnectState() override { return connectState_; }
    void SetConnectState(SGConnectStateConstants state) override { connectState_ = state; }
    InstanceDataSetConstants InstanceDataSet() override { return instanceDataSet_; }
    void SetInstanceDataSet(InstanceDataSetConstants state) override { instanceDataSet_ = state; }
    void SetToolTipsEnabled(bool enabled) override { toolTipsEnabled_ = enabled; }
    // Lets a test that holds the concrete class read back the last value given to
    // SetToolTipsEnabled.
    bool ToolTipsEnabled() const { return toolTipsEnabled_; }

private:
    SGConnectStateConstants connectState_ = cnsNone;
    InstanceDataSetConstants instanceDataSet_ = idsInitial;
    bool toolTipsEnabled_ = true;
};

// Fills the global registry, and nothing here takes the entries out again. Each factory returns a
// new object through make_shared, which ContainerStatusBar::Cycle() depends on.
inline void RegisterStandInBars()
{
    auto& registry = platform::ClassRegistry::Global();
    registry.Register("WayfellTest.ContainerToolbar", *platform::Guid::Parse(ContainerToolbar::kClsid),
                      [] { return std::make_shared<ContainerToolbar>(); });
    registry.Register("WayfellTest.ContainerStatusBar", *platform::Guid::Parse(ContainerStatusBar::kClsid),
                      [] { return std::make_shared<ContainerStatusBar>(); });
    registry.Register("WayfellTest.ContainerSGStatusBar",
                      *platform::Guid::Parse(ContainerSGStatusBar::kClsid),
                      [] { return std::make_shared<ContainerSGStatusBar>(); });
}

}  // namespace wayfell::test
