#pragma once
// A small host of the navigation browser, as the DTM's main user interface places it: one browser
// filling the control, its events recorded. The ShowLoadedNavigation handler reads the panes through
// RegLookup, as the host configures them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell::test {

class NavTestHost : public platform::UserControl {
public:
    NavTestHost() : UserControl("ctlNavTestHost") {}

    ctlNavBrowser& NavBrowser() const { return dynamic_cast<ctlNavBrowser&>(*Controls().Find("NavBrowser")); }

    // What each ShowLoadedNavigation saw: the categories present.
    std::vector<std::vector<std::string>> loadedSeen;
    bool answerPrepared = true;
    int prepareAsked = 0;
    std::vector<std::string> categories = {
        "NavigationContainer", "HeadLine",           "ToolBar",      "NavTree",
        "Statusbar",           "StatusbarExtension", "StatusWindow", "Info"};

protected:
    const platform::FormTable& Form() const override
    {
        static const platform::FormTable table = {
            {platform::ControlKind::UserControl,
             "NavBrowser",
             -1,
             "",
             0,
             0,
             9210,
             8130,
             {{"InstanceId", ""}, {"DrawAfterShowLoadNavigation", false}, {"AutoConnect", true}},
             &ctlNavBrowser::Create},
        };
        return table;
    }
    void Initialize() override
    {
        connections_.emplace_back(NavBrowser().ShowLoadedNavigation.Connect([this] {
            std::vector<std::string> present;
            for (const auto& c : categories) {
                if (NavBrowser().RegLookup(c)) present.push_back(c);
            }
            loadedSeen.push_back(present);
        }));
        connections_.emplace_back(NavBrowser().PrepareToReleaseGUIControls.Connect([this](bool& prepared) {
            ++prepareAsked;
            prepared = answerPrepared;
        }));
    }
    void Resize() override { NavBrowser().Move(0, 0, ScaleWidth(), ScaleHeight()); }
    void Terminate() override { connections_.clear(); }

private:
    std::vector<platform::ScopedConnection> connections_;
};

}  // namespace wayfell::test
