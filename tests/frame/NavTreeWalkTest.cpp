// Every node of the shipped navigation tree in the main user interface on an uploaded data set: its
// page class is registered, the node opens and releases its pages without a report, and neither the
// tree nor a page shows a dictionary key. The tree is pruned by the fitted hardware, so the walk goes
// through several fittings until every node has been shown.
#include <gtest/gtest.h>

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
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/TreeView.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/ctlNavBrowser.h"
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

// A caption or label that is a key rather than words.
bool LooksLikeKey(const std::string& text)
{
    return text.find("$(") != std::string::npos || text.find("_32_") != std::string::npos ||
           text.rfind("lbl", 0) == 0 || text.rfind("navtree_", 0) == 0 || text == "Unit";
}

// What the fitted hardware, counters, HART mode and service access make the pruning show.
struct Fitting {
    int a, b, c, d;
    int counter1;
    int communication;
};

constexpr Fitting kFittings[] = {
    {1, 1, 1, 2, 1, 1}, {2, 2, 4, 3, 2, 2}, {3, 3, 5, 4, 3, 1},
    {4, 4, 4, 5, 1, 1}, {5, 5, 5, 5, 2, 1}, {6, 6, 1, 2, 1, 2},
};

// Nodes whose main user interface a person looks at.
const std::set<std::string> kPictured = {"Node0", "Node21", "Node195", "Node780", "Node800"};

class NavTreeWalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(frametest::UploadedProject::Get().path.empty())
            << frametest::UploadedProject::Get().errors;
    }

    void SetUp() override
    {
        std::filesystem::copy_file(frametest::UploadedProject::Get().path, folder.Path() / "project.xml");
        SessionOptions o;
        o.verb = "open";
        o.project = (folder.Path() / "project.xml").string();
        session = std::make_unique<FrameSession>(o, out, err);
        ASSERT_TRUE(session->Open()) << err.str();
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
    void Fit(const Fitting& f) const
    {
        Set("p42096_32_hardware_a/p42096_32_hardware_a", platform::Variant(static_cast<int16_t>(f.a)));
        Set("p42097_32_hardware_b/p42097_32_hardware_b", platform::Variant(static_cast<int16_t>(f.b)));
        Set("p42098_32_hardware_c/p42098_32_hardware_c", platform::Variant(static_cast<int16_t>(f.c)));
        Set("p42099_32_hardware_d/p42099_32_hardware_d", platform::Variant(static_cast<int16_t>(f.d)));
        Set("p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl",
            platform::Variant(static_cast<int16_t>(f.counter1)));
        Set("P14021_32_hart_op_mode/P14021_32_hart_op_mode", platform::Variant(int16_t{1}));
        Set("p43333_32_communication_select/p43333_32_communication_select",
            platform::Variant(static_cast<int16_t>(f.communication)));
        Set("ServicePassword", platform::Variant(std::string("3852")));
        Context().UserInfo().SetUserLevel(2);
        dynamic_cast<tolvane::DTMState&>(*Context().State()).Navigation->UpdateCurTreeStructure();
        session->SettleUserInterface();
    }
    void Picture(const std::string& name) const
    {
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        const std::filesystem::path dir =
            tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::current_path();
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(host->Render((dir / name).string(), error)) << error;
    }
    // Every label and row label of the pages shown is words from the dictionary.
    void ExpectNoKeysOnThePages(const std::string& node) const
    {
        for (const auto& page : ContainerPane().DisplayedControls()) {
            auto* form = dynamic_cast<platform::UserControl*>(page.get());
            ASSERT_NE(form, nullptr) << node;
            for (const auto& control : form->Controls()) {
                if (!control->Visible()) continue;
                if (control->Kind() == platform::ControlKind::Label) {
                    EXPECT_FALSE(LooksLikeKey(control->Caption()))
                        << node << " " << control->Name() << ": " << control->Caption();
                }
                // A row with room for a label shows the element's label.
                auto* row = dynamic_cast<paramix::ctlParameter*>(control.get());
                if (row && row->LabelWidth() != 0) {
                    EXPECT_FALSE(row->LabelText().empty() || LooksLikeKey(row->LabelText()))
                        << node << " " << row->ParameterTag() << ": " << row->LabelText();
                }
            }
        }
    }

    runtime::test::TempFolder folder{"nav_tree_walk_test"};
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<FrameSession> session;
    std::unique_ptr<ActiveXHost> host;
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

TEST_F(NavTreeWalkTest, EveryNodeOpensAndReleasesItsPagesAndShowsNoKey)
{
    const std::vector<TreeNode> nodes = ShippedNodes();
    std::set<std::string> shown;
    for (const Fitting& fitting : kFittings) {
        Fit(fitting);
        for (const platform::Node* treeNode : Tree().Nodes())
            EXPECT_FALSE(LooksLikeKey(treeNode->Text())) << treeNode->Key() << ": " << treeNode->Text();
        for (const TreeNode& node : nodes) {
            if (shown.count(node.key) || !Tree().Find(platform::Variant(node.key))) continue;
            const size_t reports = ContainerPane().Reports().size();
            EXPECT_TRUE(session->SelectNode(*host, node.key)) << err.str();
            EXPECT_FALSE(ContainerPane().DisplayedControls().empty()) << node.key;
            EXPECT_EQ(ContainerPane().Reports().size(), reports)
                << node.key << ": " << ContainerPane().Reports().back();
            ExpectNoKeysOnThePages(node.key);
            if (kPictured.count(node.key)) Picture("h29-main-" + node.key + ".png");
            shown.insert(node.key);
        }
    }
    // The online functions open as windows of their own; offline the function list hides their nodes.
    for (const TreeNode& node : nodes)
        if (!node.functionNode) {
            EXPECT_TRUE(shown.count(node.key)) << node.key << " was never shown";
        }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

}  // namespace
