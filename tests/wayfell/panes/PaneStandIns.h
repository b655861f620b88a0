/*
 * Replaces two panes of the frameset with small classes whose interface methods mostly do nothing
 * or return a fixed value. What a test wants to know is kept in public members, which it reads
 * after driving the real panes. The container also passes cycle clicks and interval changes on to
 * the browser, so handlers connected there still run. RegisterStandIn puts a class into the global
 * registry under its two ids, with a factory that makes a new instance for each request, and so
 * has to run before a page asks for those ids.
 */
#pragma once
// Stand-ins for the navigation container and the toolbar: they register like any pane and record
// what the status panes tell them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "tests/wayfell/frame/StandInPane.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell::test {

// Pane must offer kProgId, kClsid and a default constructor. The result of Guid::Parse is
// dereferenced directly, so kClsid has to be a well-formed GUID string.
template <typename Pane>
void RegisterStandIn()
{
    platform::ClassRegistry::Global().Register(Pane::kProgId, *platform::Guid::Parse(Pane::kClsid),
                                               [] { return std::make_shared<Pane>(); });
}

class ContainerStandIn : public StandInPane, public IPrivateNavContainer {
public:
    static constexpr const char* kProgId = "WayfellTest.ContainerStandIn";
    static constexpr const char* kClsid = "{6B0E3F1C-2D4A-4C8E-9F31-7A5C0D2E8B41}";

    // "click 1", "time 5000", in order.
    std::vector<std::string> calls;

    platform::Node* SelectTreeNode(platform::Node* Node, std::shared_ptr<IPrivateTreeView>&) override
    {
        return Node;
    }
    // Raise the browser's events, as the container does.
    void CyclicClick(int16_t Value) override
    {
        // Logged before the event goes out, so the entry is already there when a handler looks at
        // it, and a call that finds no browser is still recorded.
        calls.push_back("click " + std::to_string(Value));
        if (auto browser = Browser()) browser->RaiseCyclicClick(Value);
    }
    void CycleTimeChanged(int32_t Interval) override
    {
        calls.push_back("time " + std::to_string(Interval));
        if (auto browser = Browser()) browser->RaiseCycleTimeChanged(Interval);
    }
    void ReadParameter() override {}
    void WriteParameter() override {}
    bool ToolTipsEnabled() override { return true; }
    void SetToolTipsEnabled(bool) override {}
    platform::OleColor BackColor() override { return 0; }
    void SetBackColor(platform::OleColor) override {}
    // Both flags keep the values the caller passed in; this container has no say in the enabling
    // of Read and Write.
    void UpdateStdToolbarReadWriteButton(bool&, bool&) override {}
    bool PrepareToReleaseGUIControls() override { return true; }
    std::vector<std::shared_ptr<platform::Control>> DisplayedControls() override { return {}; }
    platform::ComObjectPtr NavBrowser() override { return nullptr; }
    float MarginX() override { return 0; }
    // Looks the browser up anew on each call, through the document the pane sits in. The cast
    // gives null when the object found is not a ctlNavBrowser, so both callers test the result
    // before raising an event.
    std::shared_ptr<ctlNavBrowser> Browser() const
    {
        return std::dynamic_pointer_cast<ctlNavBrowser>(
            clsNavComponents().GetNavBrowser(ContainerDocument()));
    }
    void SetMarginX(float) override {}
    float MarginY() override { return 0; }
    void SetMarginY(float) override {}
};

class ToolbarStandIn : public StandInPane, public IPrivateStdToolbar {
public:
    static constexpr const char* kProgId = "WayfellTest.ToolbarStandIn";
    static constexpr const char* kClsid = "{8C2D4E6F-1A3B-4D5E-8F70-9B1C2D3E4F50}";

    // Goes up by one for each request and is not reset here, so a test interested in one step
    // compares the values before and after it.
    int readWriteUpdates = 0;

    void SetScaleWidth(float) override {}
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    std::shared_ptr<IPrivateStdToolbarButton> Buttons(StdToolbarButtonConstants) override { return nullptr; }
    platform::ComObjectPtr ButtonsOfToolbar(StdToolbarButtonConstants) override { return nullptr; }
    int32_t PrintMenuCount() override { return 0; }
    bool ReadWriteButtonsLocked() override { return false; }
    void SetReadWriteButtonsLocked(bool) override {}
    void SetBackColor(platform::OleColor) override {}
    platform::OleColor BackColor() override { return 0; }
    void ButtonClick(const std::string&) override {}
    void ClickPrintMenu(const std::string&) override {}
    void UpdateToolTips(bool) override {}
    std::shared_ptr<IPrivateStdToolbarPrintMenu> PrintMenus(const std::string&) override { return nullptr; }
    void ClearPrintMenus() override {}
    void UpdateStdToolbarReadWriteButton() override { ++readWriteUpdates; }
};

}  // namespace wayfell::test
