/*
 * Holds a connect state and a data state and answers the rest of the status bar interface with
 * fixed or empty values. A new connect state leads from here to the browser, found through the
 * containing document, and on to the browser's toolbar, while a new data state is only stored.
 * RegisterClass has to run before a page creates the control by its ids.
 */
#pragma once
// A status bar for the pane tests: keeps its connect state and, like the real one, asks the toolbar
// to re-evaluate Read and Write when it changes.
#include <memory>

#include "tests/wayfell/frame/StandInPane.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell::test {

class StandInStatusBar : public StandInPane, public IPrivateStatusBar {
public:
    static constexpr const char* kProgId = "WayfellTest.StandInStatusBar";
    static constexpr const char* kClsid = "{4F1D6C2A-7B3E-4E55-9A0C-2D8E61B7F303}";

    static void RegisterClass()
    {
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<StandInStatusBar>(); });
    }

    void SetConnectState(ConnectStateConstants state) override
    {
        // Setting the state it already has ends here, so the toolbar is asked once per real
        // change. A new bar starts with cscNone, and setting that first does nothing.
        if (state == connectState_) return;
        // Stored before the toolbar is called, because a toolbar that asks for ConnectState()
        // while it re-evaluates would otherwise get the old state.
        connectState_ = state;
        clsNavComponents components;
        // Browser and toolbar are looked up at each change and not kept, so this pane holds no
        // reference to either. If one of them is missing, the state is still stored and nobody is
        // told.
        auto browser = QueryInterface<ctlNavBrowser>(components.GetNavBrowser(ContainerDocument()));
        if (auto toolbar = browser ? QueryInterface<IPrivateStdToolbar>(browser->NavToolbar()) : nullptr)
            toolbar->UpdateStdToolbarReadWriteButton();
    }
    ConnectStateConstants ConnectState() override { return connectState_; }

    // There are no cycle objects here, so code that reaches for the cycle through this bar gets
    // null.
    std::shared_ptr<IPrivateCycle> Cycle() override { return nullptr; }
    std::shared_ptr<IPrivateCycleOperation> CycleOp() override { return nullptr; }
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    void SetDataState(DataStateConstants state) override { dataState_ = state; }
    DataStateConstants DataState() override { return dataState_; }
    void SetToolTipsEnabled(bool) override {}
    bool ToolTipsEnabled() override { return true; }
    void SetToolTipText(StatusBarPanelConstants, const std::string&) override {}
    std::string ToolTipText(StatusBarPanelConstants) override { return {}; }
    void SetHeight(float) override {}
    float Height() override { return 0; }
    void SetWidth(float) override {}
    float Width() override { return 0; }
    void SetBackColor(platform::OleColor) override {}
    platform::OleColor BackColor() override { return 0; }
    void SetDeviceStateToolTip(StateSymbolConstants, const std::string&) override {}
    std::string DeviceStateToolTip(StateSymbolConstants) override { return {}; }
    void SetDeviceStateVisible(StateSymbolConstants, bool) override {}
    bool DeviceStateVisible(StateSymbolConstants) override { return false; }
    std::shared_ptr<IPrivateStatusBarNamurIcons> DeviceStates() override { return nullptr; }
    void SetConnectStatePicture(ConnectStateConstants, QPixmap&) override {}
    QPixmap ConnectStatePicture(ConnectStateConstants) override { return {}; }

private:
    ConnectStateConstants connectState_ = cscNone;
    DataStateConstants dataState_ = dscInitial;
};

}  // namespace wayfell::test
