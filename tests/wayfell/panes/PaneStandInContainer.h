/*
 * Stands in for the navigation container, so the toolbar can be tested against pages the test
 * chooses. Read and write calls are passed on to each page in list order, and the pages' options
 * decide which of the two buttons are offered. The tool tip flag is really kept; the remaining
 * calls do nothing or give fixed answers.
 */
#pragma once
// A navigation container for the pane tests: the displayed pages are set by the test; Read and Write
// reach them in order, and the read/write options are OR-ed over them.
#include <memory>
#include <vector>

#include "tests/wayfell/frame/StandInPane.h"
#include "tests/wayfell/panes/StandInPage.h"
#include "wayfell/frame/IPrivateNavContainer.h"

namespace wayfell::test {

// Being a StandInPane lets it register with the browser like the other panes, while the interface
// is what the toolbar's calls arrive through.
class PaneStandInContainer : public StandInPane, public IPrivateNavContainer {
public:
    static constexpr const char* kProgId = "WayfellTest.PaneStandInContainer";
    static constexpr const char* kClsid = "{4F1D6C2A-7B3E-4E55-9A0C-2D8E61B7F302}";

    static void RegisterClass()
    {
        // The factory makes a new container for each creation, so pages never carry over from one
        // load to the next. The parsed id is used unchecked, so kClsid has to stay a well-formed
        // GUID.
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<PaneStandInContainer>(); });
    }

    // Filled by the test and used without null checks, so each entry must point to a page.
    std::vector<std::shared_ptr<IPrivateGUIReadWriteSaveLoad>> pages;
    bool toolTipsEnabled = true;

    platform::Node* SelectTreeNode(platform::Node* Node, std::shared_ptr<IPrivateTreeView>&) override
    {
        // Hands the node back unchanged and leaves the tree view argument as it is.
        return Node;
    }
    void CyclicClick(int16_t) override {}
    void CycleTimeChanged(int32_t) override {}
    void ReadParameter() override
    {
        for (const auto& page : pages) page->ReadParameter();
    }
    void WriteParameter() override
    {
        for (const auto& page : pages) page->WriteParameter();
    }
    bool ToolTipsEnabled() override { return toolTipsEnabled; }
    void SetToolTipsEnabled(bool enabled) override { toolTipsEnabled = enabled; }
    platform::OleColor BackColor() override { return 0; }
    void SetBackColor(platform::OleColor) override {}
    void UpdateStdToolbarReadWriteButton(bool& read, bool& write) override
    {
        // Both start as false, so without pages neither button is offered. One page that only
        // reads and one that only writes together give true for both.
        read = write = false;
        for (const auto& page : pages) {
            read = read || (page->ReadWriteSaveLoadOption() & frwRead) != 0;
            write = write || (page->ReadWriteSaveLoadOption() & frwWrite) != 0;
        }
    }
    bool PrepareToReleaseGUIControls() override { return true; }
    // Reports no controls even when pages are set; the pages are reached only through the calls
    // above.
    std::vector<std::shared_ptr<platform::Control>> DisplayedControls() override { return {}; }
    platform::ComObjectPtr NavBrowser() override { return nullptr; }
    float MarginX() override { return 0; }
    void SetMarginX(float) override {}
    float MarginY() override { return 0; }
    void SetMarginY(float) override {}
};

}  // namespace wayfell::test
