/*
 * Stands in for the style-guide status bar where a test only needs a connect state it can set and
 * read back. The state sits in a public member behind the interface's getter and setter, and
 * changing it informs nobody. The other settings are ignored or fixed. RegisterClass has to run
 * before a page creates the control by its ids.
 */
#pragma once
// A style-guide status bar for the pane tests: only its connect state.
#include <memory>

#include "tests/wayfell/frame/StandInPane.h"
#include "wayfell/container/ISGStatusBarSettings.h"

namespace wayfell::test {

class StandInSGStatusBar : public StandInPane, public ISGStatusBarSettings {
public:
    static constexpr const char* kProgId = "WayfellTest.StandInSGStatusBar";
    static constexpr const char* kClsid = "{4F1D6C2A-7B3E-4E55-9A0C-2D8E61B7F304}";

    static void RegisterClass()
    {
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<StandInSGStatusBar>(); });
    }

    SGConnectStateConstants ConnectState() override { return connectState; }
    void SetConnectState(SGConnectStateConstants state) override { connectState = state; }
    InstanceDataSetConstants InstanceDataSet() override { return idsNone; }
    void SetInstanceDataSet(InstanceDataSetConstants) override {}
    void SetToolTipsEnabled(bool) override {}

    SGConnectStateConstants connectState = cnsNone;
};

}  // namespace wayfell::test
