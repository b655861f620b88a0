// The walk a user makes through the uploaded simulated device: every function of the DTM's function
// list that has a user interface opens in the frame's host and closes again, and every node of the
// main user interface's tree opens, is read and written through the toolbar's Read and Write buttons
// and is left again, without a report, a message box or a dictionary key on screen; opening a page
// leaves the data state as it was, and the data-set lock is given back at the end. The tree is pruned
// by the fitted hardware, so the walk goes through several fittings until every node has been shown.
#include <gtest/gtest.h>

#include <QWidget>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/HartChannel.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/core/PropertyBag.h"
#include "platform/forms/ToolBar.h"
#include "platform/forms/TreeView.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/QtMeasuredTexts.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/frame/TreeFittings.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tests/support/TestTmp.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/FunctionManHelpers.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/online/OnlineWindow.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"
#include "wayfell/tree/ctlNavTree.h"

namespace {

using frame::ActiveXHost;
using frame::FrameSession;
using frame::SessionOptions;

struct TreeNode {
    std::string key;
    std::string ctl;
    bool functionNode;
};

std::vector<TreeNode> ShippedNodes()
{
    pugi::xml_document tree;
    EXPECT_TRUE(tree.load_file((tolvane::TolvaneFolder() / "XMLData" / "NavTree.xml").c_str()));
    std::vector<TreeNode> nodes;
    for (const pugi::xpath_node& n : tree.select_nodes("//node"))
        nodes.push_back({n.node().attribute("key").value(), n.node().attribute("ctl").value(),
                         !n.node().attribute("invisibleStatus")});
    return nodes;
}

// A caption or label that is a key rather than words: a reference, a tag, a key prefix, or one word
// joined by underscores.
bool LooksLikeKey(const std::string& text)
{
    const bool joinedWord = text.find('_') != std::string::npos && text.find(' ') == std::string::npos;
    return text.find("$(") != std::string::npos || text.find("_32_") != std::string::npos ||
           text.rfind("lbl", 0) == 0 || text.rfind("navtree_", 0) == 0 || text.rfind("func_", 0) == 0 ||
           text == "Unit" || joinedWord;
}

// The function ids of the DTM's function list.
std::vector<int32_t> ListedFunctions(const std::string& functions)
{
    pugi::xml_document list;
    EXPECT_TRUE(list.load_string(functions.c_str())) << functions;
    std::vector<int32_t> ids;
    for (const pugi::xpath_node& f : list.select_nodes("//Function | //StandardFunction"))
        ids.push_back(f.node().attribute("functionId").as_int());
    return ids;
}

using frametest::Fitting;
using frametest::kFittings;
using frametest::kSlots;
using frametest::Slot;

// Nodes whose main user interface a person looks at.
const std::set<std::string> kPictured = {"Node0", "Node21", "Node195", "Node780", "Node800", "Node2041"};

class NavTreeWalkTest : public frametest::UploadedProjectTest {
protected:
    void SetUp() override
    {
        session = SessionOnCopy(folder.Path(), out, err);
        ASSERT_TRUE(session->Open()) << err.str();
    }
    void OpenMainUserInterface()
    {
        host = std::make_unique<ActiveXHost>();
        ASSERT_TRUE(session->OpenUserInterface(*host, 10)) << err.str();
    }
    void TearDown() override
    {
        host.reset();
        if (session) session->Close();
    }

    runtime::DTMContext& Context() const { return *session->Dtm()->DTMContext(); }
    tolvane::ctlNavigContainer& Ui() const
    {
        return dynamic_cast<tolvane::ctlNavigContainer&>(*host->Control());
    }
    wayfell::ctlNavigation& ContainerPane() const
    {
        return dynamic_cast<wayfell::ctlNavigation&>(*Ui().NavBrowser().NavContainer());
    }
    platform::TreeView& Tree() const
    {
        return dynamic_cast<wayfell::ctlNavTree&>(*Ui().NavBrowser().NavTree()).Tree();
    }
    void Set(const char* name, const platform::Variant& value) const
    {
        Context().Parameters().Item(name)->LetTransientValue(value);
    }
    // The service access code shows the service nodes.
    void Unlock() const
    {
        Set("ServicePassword", platform::Variant(std::string("3852")));
        Context().UserInfo().SetUserLevel(2);
        dynamic_cast<tolvane::DTMState&>(*Context().State()).Navigation->UpdateCurTreeStructure();
        session->SettleUserInterface();
    }
    void Fit(const Fitting& f) const
    {
        frametest::Fit(Context(), f);
        Unlock();
    }
    void Picture(const std::string& name) const
    {
        const std::filesystem::path dir = testsupport::TestTmp();
        std::string error;
        EXPECT_TRUE(host->Render((dir / name).string(), error)) << error;
    }
    // Every caption, button and row label of a form and the forms on it is words from the dictionary.
    static void ExpectNoKeysOn(const platform::UserControl& form, const std::string& where)
    {
        for (const auto& control : form.Controls()) {
            if (!control->Visible()) continue;
            const platform::ControlKind kind = control->Kind();
            if (kind == platform::ControlKind::Label || kind == platform::ControlKind::CommandButton ||
                kind == platform::ControlKind::Frame) {
                EXPECT_FALSE(LooksLikeKey(control->Caption()))
                    << where << " " << control->Name() << ": " << control->Caption();
            }
            // A row with room for a label shows the element's label.
            if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get())) {
                if (row->LabelWidth() != 0) {
                    EXPECT_FALSE(row->LabelText().empty() || LooksLikeKey(row->LabelText()))
                        << where << " " << row->ParameterTag() << ": " << row->LabelText();
                }
            } else if (auto* nested = dynamic_cast<platform::UserControl*>(control.get())) {
                ExpectNoKeysOn(*nested, where + " " + control->Name());
            }
        }
    }
    void ExpectNoKeysOnThePages(const std::string& node) const
    {
        for (const auto& page : ContainerPane().DisplayedControls()) {
            auto* form = dynamic_cast<platform::UserControl*>(page.get());
            ASSERT_NE(form, nullptr) << node;
            ExpectNoKeysOn(*form, node);
        }
    }
    // The message boxes shown since the last call, one line each.
    std::string NewMessages()
    {
        std::string shown;
        std::istringstream lines(err.str().substr(messagesSeen));
        messagesSeen = err.str().size();
        for (std::string line; std::getline(lines, line);)
            if (line.find("MESSAGE") != std::string::npos) shown += line + "\n";
        return shown;
    }
    wayfell::DataStateConstants DataState() const
    {
        auto bar = platform::QueryInterface<wayfell::IPrivateStatusBar>(Ui().NavBrowser().NavStatusBar());
        return bar ? bar->DataState() : wayfell::dscEmpty;
    }
    // Saves the data set as the frame does, so that the status bar shows it unchanged (unless the page
    // shown reads the device on its own: its answers change the data set again).
    void SaveWhenChanged(bool reading) const
    {
        if (DataState() != wayfell::dscChanged) return;
        platform::PropertyBag bag;
        ASSERT_TRUE(session->Dtm()->WriteProperties(bag));
        session->SettleUserInterface();
        if (!reading) {
            ASSERT_NE(DataState(), wayfell::dscChanged);
        }
    }
    // Pages that read the device from the moment they open.
    static bool ReadsOnOpen(const std::string& ctl)
    {
        return ctl == "Tolvane.measured_values2" || ctl == "Tolvane.diagnosis";
    }
    bool Click(int32_t button) const { return frametest::PressToolbarButton(*session, *host, button); }
    // Each slot's function is one its module offers, so the hardware page names it.
    void ExpectEveryModuleNamed() const
    {
        for (const Slot& slot : kSlots) {
            auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(
                Context().Parameters().Find(slot.hardware));
            ASSERT_NE(element, nullptr) << slot.hardware;
            const std::string shown = element->GetDisplayValue(element->TransientValue, &Context());
            EXPECT_FALSE(shown.empty() || std::isdigit(static_cast<unsigned char>(shown[0])))
                << slot.hardware << " shows " << shown;
        }
    }
    // After everything is closed: no user interface registered, the data-set lock given back.
    void ExpectAllReleased() const
    {
        EXPECT_TRUE(Context().GUIManager().GUIs().empty());
        EXPECT_FALSE(Context().Parameters().HoldsLock());
        EXPECT_FALSE(Context().GUIManager().IsLocked());
    }

    runtime::test::TempFolder folder{"nav_tree_walk_test"};
    platform::FakeServices fakes;
    // The pictures are for a person: texts are measured as Qt draws them.
    platform::ScopedServices measuredTexts{frametest::WithQtTextMeasure()};
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<FrameSession> session;
    std::unique_ptr<ActiveXHost> host;
    size_t messagesSeen = 0;
};

TEST_F(NavTreeWalkTest, EveryNodeNamesARegisteredPage)
{
    const std::vector<TreeNode> nodes = ShippedNodes();
    ASSERT_GT(nodes.size(), 60u);
    for (const TreeNode& node : nodes) {
        const auto page = platform::ClassRegistry::Global().Create(node.ctl);
        EXPECT_NE(page, nullptr) << node.key << " names " << node.ctl;
    }
}

// The measured-value table as the page of its tree node: nested (no lock of its own), inside the
// container, reading until the node is left.
TEST_F(NavTreeWalkTest, TheMeasuredValueTableAsATreePageReadsUntilItsNodeIsLeft)
{
    OpenMainUserInterface();
    Unlock();
    ASSERT_TRUE(session->SelectNode(*host, "Node2041")) << err.str();
    const auto pages = ContainerPane().DisplayedControls();
    ASSERT_EQ(pages.size(), 1u);
    auto* table = dynamic_cast<tolvane::OnlineWindow*>(pages.front().get());
    ASSERT_NE(table, nullptr) << pages.front()->Name();
    EXPECT_EQ(table->InvokeId().back(), '$');
    EXPECT_FALSE(Context().GUIManager().IsTopLevel(table->InvokeId()));
    EXPECT_LE(table->Widget()->geometry().right(), ContainerPane().Widget()->width());
    EXPECT_GT(table->Widget()->width(), 400);
    EXPECT_GT(table->Widget()->height(), 400);
    Picture("h29-main-Node2041-table.png");
    const size_t before = session->Channel()->Transactions();
    session->SettleUserInterface();
    EXPECT_GT(session->Channel()->Transactions(), before) << "the table reads back to back";

    ASSERT_TRUE(session->SelectNode(*host, "Node800")) << err.str();
    const size_t left = session->Channel()->Transactions();
    session->SettleUserInterface();
    EXPECT_EQ(session->Channel()->Transactions(), left) << "reading goes on after the node was left";
    EXPECT_TRUE(Context().Parameters().HoldsLock()) << "the main user interface keeps its lock";
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
    ExpectAllReleased();
    EXPECT_EQ(NewMessages(), "");
}

TEST_F(NavTreeWalkTest, EveryFunctionWithAUserInterfaceOpensAndClosesInTheFrame)
{
    const std::vector<int32_t> functions =
        ListedFunctions(session->Dtm()->GetFunctions("<FDT operationPhase=\"engineering\"/>"));
    ASSERT_FALSE(functions.empty());
    int opened = 0;
    for (const int32_t id : functions) {
        const std::string progId = tolvane::FunctionManHelpers::GetGUIProgId(id);
        if (progId.empty()) continue;
        SCOPED_TRACE("function " + std::to_string(id) + " " + progId);
        ActiveXHost window;
        ASSERT_TRUE(session->OpenUserInterface(window, id)) << err.str();
        ExpectNoKeysOn(*window.Control(), progId);
        EXPECT_TRUE(session->CloseUserInterface(window)) << err.str();
        ExpectAllReleased();
        ++opened;
    }
    EXPECT_GE(opened, 8) << "the main user interface and the seven function windows";
    EXPECT_EQ(NewMessages(), "");
}

TEST_F(NavTreeWalkTest, EveryNodeOpensIsReadAndWrittenAndReleasedWithoutAMessageOrAKey)
{
    OpenMainUserInterface();
    const std::vector<TreeNode> nodes = ShippedNodes();
    std::set<std::string> shown;
    int read = 0;
    int written = 0;
    std::string previousCtl;
    // The device as uploaded first, where the data set is unchanged, then the other fittings.
    for (size_t pass = 0; pass <= std::size(kFittings); ++pass) {
        if (pass == 0)
            Unlock();
        else
            Fit(kFittings[pass - 1]);
        for (const platform::Node* treeNode : Tree().Nodes())
            EXPECT_FALSE(LooksLikeKey(treeNode->Text())) << treeNode->Key() << ": " << treeNode->Text();
        for (const TreeNode& node : nodes) {
            if (shown.count(node.key) || !Tree().Find(platform::Variant(node.key))) continue;
            SCOPED_TRACE(node.key + " " + node.ctl);
            const size_t reports = ContainerPane().Reports().size();
            SaveWhenChanged(ReadsOnOpen(previousCtl));
            previousCtl = node.ctl;
            EXPECT_TRUE(session->SelectNode(*host, node.key)) << err.str();
            EXPECT_FALSE(ContainerPane().DisplayedControls().empty());
            EXPECT_EQ(NewMessages(), "") << "opening";
            if (!ReadsOnOpen(node.ctl)) {
                EXPECT_NE(DataState(), wayfell::dscChanged) << "opening the page changed the data set";
            }
            ExpectNoKeysOnThePages(node.key);
            if (node.ctl == "Tolvane.hardware") ExpectEveryModuleNamed();
            if (kPictured.count(node.key)) Picture("h29-main-" + node.key + ".png");
            const size_t transactions = session->Channel()->Transactions();
            if (Click(frametest::kReadButton)) {
                // A device page reads its parameters; an online function's window answers by its own rules.
                if (!node.functionNode) {
                    EXPECT_GT(session->Channel()->Transactions(), transactions) << "Read reached no device";
                }
                EXPECT_EQ(NewMessages(), "") << "reading";
                ++read;
            }
            if (Click(frametest::kWriteButton)) {
                EXPECT_EQ(NewMessages(), "") << "writing";
                ++written;
            }
            EXPECT_EQ(ContainerPane().Reports().size(), reports) << ContainerPane().Reports().back();
            shown.insert(node.key);
        }
    }
    // With the device's channel the function list shows the online functions' nodes too.
    for (const TreeNode& node : nodes) EXPECT_TRUE(shown.count(node.key)) << node.key << " was never shown";
    EXPECT_GT(read, 30);
    EXPECT_GT(written, 30);
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
    ExpectAllReleased();
    EXPECT_EQ(NewMessages(), "") << "closing";
}

}  // namespace
