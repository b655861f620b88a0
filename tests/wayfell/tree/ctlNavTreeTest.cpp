/*
 * Drives the navigation tree with structure texts, clicks, keys, icons and resizing, and checks
 * what it asks of the container and the toolbar. Selecting a node goes through the container,
 * which may refuse it; only an accepted node becomes the displayed one. The highlight in the tree
 * view is a separate state that can run ahead of the displayed node and is put back by work posted
 * to the dispatcher. Tests that look at the highlight after a click or key therefore call RunAll
 * on the fake dispatcher first. The container's list of asked keys grows throughout a test, so
 * many checks compare its size before and after a step.
 */
#include <QTest>
#include <QTreeWidget>

#include "platform/core/TreeXml.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/TreeView.h"
#include "tests/wayfell/tree/NavTreeFixture.h"
#include "wayfell/tree/TreeIcons.h"

using namespace platform;
using namespace wayfell;
using namespace wayfell::test;

namespace {

// Builds the sample tree: Node0 holds Node10, Node20 and Node30, and Node20 holds Node21 and the
// locked Node22 with Node221 below it. The argument lands inside the start tag of Node0, so an
// empty one yields an entry node without enabledFlag. Tests search and cut this text by literal
// pieces such as the start of the Node30 element, so key has to stay the first attribute and the
// spelling has to match theirs.
std::string Structure(const std::string& entryAttributes = R"(enabledFlag="enabledAll")")
{
    return TreeXml::WrapTreeviewXml(R"(<node key="Node0" caption="Corvex" functionId="10" )" +
                                    entryAttributes + R"(>
        <node key="Node10" caption="Quick setup"/>
        <node key="Node20" caption="Process input" showFlag="showFirstChild">
          <node key="Node21" caption="Calibration"/>
          <node key="Node22" caption="Filter" lockedStatus="True"><node key="Node221" caption="Below locked"/></node>
        </node>
        <node key="Node30" caption="Outputs" functionId="40"/>
      </node>)");
}

class NavTree : public NavTreeFixture {
protected:
    // Loading the first structure asks the container nothing; the selection does. After Start the
    // list of asked keys therefore holds exactly one entry, Node0.
    void Start(const std::string& structure = Structure())
    {
        tree()->SetStructure(structure);
        tree()->SetSelectedItemByAttribute("key", "Node0");
    }
    // Writes key, sign and a space for each node in the order of Nodes(), so expected strings end
    // in a space. A colour that is neither the grey nor the normal one gives a question mark and
    // fails the comparison instead of passing for one of the two.
    std::string Colours()
    {
        std::string out;
        for (platform::Node* n : tree()->Tree().Nodes())
            out += n->Key() +
                   (n->ForeColor() == vbGrayText     ? "-"
                    : n->ForeColor() == vbWindowText ? "+"
                                                     : "?") +
                   " ";
        return out;
    }
};

TEST_F(NavTree, RegistersAndReadsItsDrawingFromTheFrameset)
{
    EXPECT_EQ(tree()->Drawing().Background(), fvPicturedTiled);
    EXPECT_TRUE(tree()->Drawing().BackScroll());
    EXPECT_FALSE(tree()->Drawing().Picture().isNull());
    EXPECT_TRUE(services.messageBox->calls.empty());
}

TEST_F(NavTree, TheStartNodeIsSelectedThroughTheContainer)
{
    Start();
    EXPECT_EQ(container()->asked, std::vector<std::string>{"Node0"});
    EXPECT_EQ(tree()->DisplayedNode(), &Node("Node0"));
    EXPECT_EQ(tree()->ActiveNode(), &Node("Node0"));
    EXPECT_EQ(tree()->SelectedItem(), &Node("Node0"));
    // The type is taken from the enabledFlag attribute that Structure() puts on the entry node by
    // default.
    EXPECT_EQ(tree()->NodesEnabledType(), "enabledAll");
}

TEST_F(NavTree, SelectingByFunctionIdFindsTheNode)
{
    tree()->SetStructure(Structure());
    tree()->SetSelectedItemByAttribute("functionId", "40");
    EXPECT_EQ(container()->asked, std::vector<std::string>{"Node30"});
    EXPECT_EQ(tree()->DisplayedNode(), &Node("Node30"));
}

TEST_F(NavTree, EnabledDisabledAndLockedNodesGetTheirColours)
{
    struct Case {
        const char* enabledFlag;
        const char* start;
        const char* colours;
    };
    // The flag sits on the start node and decides how far enabling reaches: the whole tree, that
    // node alone, or that node with its children. Locking wins over it in each row: Node22 stays
    // grey under enabledMeChilds although it is a child of Node20, and Node221 stays grey under
    // enabledAll because its parent is locked.
    const Case cases[] = {
        {"enabledAll", "Node0", "Node0+ Node10+ Node20+ Node21+ Node22- Node221- Node30+ "},
        {"enabledMe", "Node20", "Node0- Node10- Node20+ Node21- Node22- Node221- Node30- "},
        {"enabledMeChilds", "Node20", "Node0- Node10- Node20+ Node21+ Node22- Node221- Node30- "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabledFlag);
        std::string xml = Structure("");
        const std::string anchor = std::string("key=\"") + c.start + "\"";
        // The attribute goes in directly behind the key. The anchor includes the closing quote, so
        // a key is matched whole and not as the beginning of a longer one.
        xml.insert(xml.find(anchor) + anchor.size(), std::string(" enabledFlag=\"") + c.enabledFlag + "\"");
        tree()->SetStructure(xml);
        // The rows share one tree, so the active node and the highlight of the previous row are
        // cleared to let each row begin with a fresh selection.
        tree()->SetActiveNode(nullptr);
        tree()->Tree().SetSelectedItem(nullptr);
        tree()->SetSelectedItemByAttribute("key", c.start);
        EXPECT_EQ(Colours(), c.colours);
    }
}

TEST_F(NavTree, AClickReachesTheContainerWithTheNodesKeyAndTheSelectionFollowsIt)
{
    Start();
    // Node10 has a place on screen only when its parent is expanded and the window has been shown
    // and laid out. Without these steps the text rectangle would be empty and there would be
    // nothing to click.
    Node("Node0").SetExpanded(true);
    QWidget* area = tree()->Tree().PaintArea();
    area->window()->show();
    QApplication::processEvents();
    const QRect at = tree()->Tree().ItemTextRect(Node("Node10"));
    ASSERT_FALSE(at.isEmpty());
    QTest::mouseClick(area, Qt::LeftButton, {}, at.center());
    EXPECT_EQ(container()->asked, (std::vector<std::string>{"Node0", "Node10"}));
    EXPECT_EQ(tree()->DisplayedNode(), &Node("Node10"));
    // The displayed node has already changed at this point; the highlight is checked only after
    // the posted work has run.
    services.dispatcher->RunAll();
    EXPECT_EQ(tree()->SelectedItem(), &Node("Node10"));
}

TEST_F(NavTree, TheKeyboardShowsTheNodeItReachesAsAClickDoes)
{
    struct Case {
        const char* what;
        const char* highlighted;  // put there beforehand, as a refused click leaves it; null: as it is
        Qt::Key key;
        const char* refused;
        const char* asked;  // null: the container is not asked
        const char* displayed;
    };
    // The rows build on each other, each starting where the last one ended. Down goes from Node0
    // to Node10; the next Down reaches Node20, is refused and falls back to Node10. Return and
    // Space then show Node20 and Node30 after the highlight was placed there. Up from Node30 lands
    // on the locked Node22, so nothing is asked and Node30 stays. The last row puts the highlight
    // on Node22, from where Up reaches Node21.
    const Case cases[] = {
        {"Down reaches the first child", nullptr, Qt::Key_Down, "", "Node10", "Node10"},
        {"Down reaches a node the container refuses", nullptr, Qt::Key_Down, "Node20", "Node20", "Node10"},
        {"Return shows the highlighted node", "Node20", Qt::Key_Return, "", "Node20", "Node20"},
        {"Space likewise", "Node30", Qt::Key_Space, "", "Node30", "Node30"},
        {"Up reaches a grey node", nullptr, Qt::Key_Up, "", nullptr, "Node30"},
        {"Up reaches a node", "Node22", Qt::Key_Up, "", "Node21", "Node21"},
    };
    Start();
    Node("Node0").SetExpanded(true);
    // Node22 is left unexpanded, so Node221 is hidden and the line above Node30 is Node22, as the
    // Up rows expect.
    Node("Node20").SetExpanded(true);
    QWidget* view = tree()->Tree().Widget();
    view->window()->show();
    QApplication::processEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row without a refusal sets an empty key here, which matches no node of the sample
        // tree.
        container()->refused = {c.refused};
        if (c.highlighted) tree()->Tree().SetSelectedItem(&Node(c.highlighted));
        const std::vector<std::string> before = container()->asked;
        QTest::keyClick(view, c.key);
        if (c.asked) {
            // Exactly one question per key press is allowed; a second one for the same node would
            // fail here even if its key were right.
            ASSERT_EQ(container()->asked.size(), before.size() + 1);
            EXPECT_EQ(container()->asked.back(), c.asked);
        } else {
            EXPECT_EQ(container()->asked, before);
        }
        EXPECT_EQ(tree()->DisplayedNode(), &Node(c.displayed));
        services.dispatcher->RunAll();
        EXPECT_EQ(tree()->SelectedItem(), &Node(c.displayed)) << "the highlight goes where the page is";
    }
}

TEST_F(NavTree, ARefusedOrGreyNodeLeavesTheSelectionOnTheDisplayedNode)
{
    Start();
    container()->refused = {"Node10"};
    // Raising the event directly runs its handlers without a real mouse click, so the highlight
    // has to be moved by hand afterwards.
    tree()->Tree().NodeClick.Raise(Node("Node10"));
    tree()->Tree().SetSelectedItem(&Node("Node10"));  // the tree view selects what was clicked
    services.dispatcher->RunAll();
    EXPECT_EQ(tree()->SelectedItem(), &Node("Node0"));

    const size_t asked = container()->asked.size();
    tree()->Tree().NodeClick.Raise(Node("Node221"));  // grey, below a locked node
    EXPECT_EQ(container()->asked.size(), asked);
    services.dispatcher->RunAll();
    EXPECT_EQ(tree()->SelectedItem(), &Node("Node0"));
}

TEST_F(NavTree, AMergeKeepsExpansionAndSelectionAndAsksOnlyWhenTheDisplayedBranchChanged)
{
    Start();
    tree()->Tree().NodeClick.Raise(Node("Node21"));
    Node("Node20").SetExpanded(true);
    const size_t asked = container()->asked.size();

    std::string added = Structure();
    // Inserting before Node30 makes Node25 a child of Node0 beside Node20. The displayed Node21
    // lies in the branch of Node20, which stays the same, so the container must not be asked
    // again.
    added.insert(added.find("<node key=\"Node30\""), R"(<node key="Node25" caption="New"/>)");
    tree()->SetStructure(added);
    EXPECT_EQ(container()->asked.size(), asked);
    EXPECT_TRUE(Node("Node20").Expanded());
    EXPECT_EQ(tree()->DisplayedNode(), &Node("Node21"));
    EXPECT_EQ(tree()->Structure(), added);

    tree()->SetStructure(Structure());  // Node25 goes: changed, but not in the displayed branch
    EXPECT_EQ(container()->asked.size(), asked);
    // Item throws for an unknown key, whereas Find returns null.
    EXPECT_THROW(tree()->Tree().Item(Variant(std::string("Node25"))), VbError);
}

TEST_F(NavTree, LosingTheDisplayedNodeShowsTheActiveNodeOrNothing)
{
    Start();
    tree()->Tree().NodeClick.Raise(Node("Node10"));
    std::string without10 = Structure();
    // The start is found by the key, but the length comes from the literal, which has to equal the
    // whole Node10 element in Structure() character for character. Otherwise the cut would leave
    // broken XML.
    without10.erase(without10.find("<node key=\"Node10\""),
                    std::string(R"(<node key="Node10" caption="Quick setup"/>)").size());
    tree()->SetStructure(without10);
    // Node0 is still the active node, so it takes the place of the vanished Node10, and the
    // container is asked for it like for any other selection.
    EXPECT_EQ(container()->asked.back(), "Node0");
    EXPECT_EQ(tree()->DisplayedNode(), &Node("Node0"));

    // Active and displayed node gone: the container must drop the pages of the vanished node.
    tree()->SetStructure(TreeXml::WrapTreeviewXml(R"(<node key="Other" caption="Other"/>)"));
    EXPECT_EQ(container()->asked.back(), "");
    EXPECT_EQ(tree()->DisplayedNode(), nullptr);
    EXPECT_EQ(tree()->ActiveNode(), nullptr);
}

TEST_F(NavTree, AShowFirstChildParentWithstandsOneCollapseWhileItsFirstChildIsDisplayed)
{
    Start();
    tree()->Tree().NodeClick.Raise(Node("Node21"));
    services.dispatcher->RunAll();
    ASSERT_EQ(tree()->SelectedItem(), &Node("Node21"));
    Node("Node20").SetExpanded(true);
    tree()->Tree().Expand.Raise(Node("Node20"));

    // The state is set before the event is raised because the handler answers by expanding the
    // node again; the other way round, this line would overwrite its result.
    Node("Node20").SetExpanded(false);
    tree()->Tree().Collapse.Raise(Node("Node20"));
    EXPECT_TRUE(Node("Node20").Expanded());
    EXPECT_EQ(tree()->SelectedItem(), &Node("Node21"));

    // The same collapse a second time has to hold although Node21 is still displayed, so that the
    // branch can be closed at all.
    Node("Node20").SetExpanded(false);
    tree()->Tree().Collapse.Raise(Node("Node20"));
    EXPECT_FALSE(Node("Node20").Expanded());
}

TEST_F(NavTree, TheSameStructureAgainDoesNothing)
{
    Start();
    const size_t asked = container()->asked.size();
    // Removing a node behind the structure text shows whether SetStructure does any work: had it
    // rebuilt or merged the tree, Node30 would be back.
    tree()->Tree().Remove(Node("Node30"));
    tree()->SetStructure(Structure());
    EXPECT_EQ(container()->asked.size(), asked);
    EXPECT_EQ(tree()->Tree().Find(Variant(std::string("Node30"))), nullptr);
}

TEST_F(NavTree, ARefusedStructureKeepsTreeTextAndReferences)
{
    Start();
    // The repeated key A makes the text invalid as a whole; the old tree, text and displayed node
    // must survive it.
    tree()->SetStructure("<treeview><node key=\"A\"/><node key=\"A\"/></treeview>");
    EXPECT_EQ(services.messageBox->calls.back().prompt, "Wayfell: XMLTreeView - key is not unique: A");
    EXPECT_EQ(tree()->Structure(), Structure());
    EXPECT_EQ(tree()->DisplayedNode(), &Node("Node0"));
}

TEST_F(NavTree, BranchIsAppliedWithoutChangingTheStructureText)
{
    Start();
    // Returns the text of the branch and makes Node20 the only root, while Structure() still holds
    // the full text. A key that is not found gives an empty string.
    const std::string branch = tree()->SetStructureBranch("", "key", "Node20");
    EXPECT_NE(branch.find("Node21"), std::string::npos);
    EXPECT_EQ(tree()->Tree().Roots().size(), 1u);
    EXPECT_EQ(tree()->Tree().Roots().front()->Key(), "Node20");
    EXPECT_EQ(tree()->Structure(), Structure());
    EXPECT_EQ(tree()->SetStructureBranch("", "key", "Nowhere"), "");
}

TEST_F(NavTree, DisabledTreeIsGreyAndClicksAreIgnored)
{
    Start(Structure(""));  // an entry node without enabledFlag
    tree()->SetEnabled(false);
    // Switching the tree off and on must not light up nodes that the entry node never enabled, so
    // all seven stay grey.
    tree()->SetEnabled(true);
    EXPECT_EQ(Colours(), "Node0- Node10- Node20- Node21- Node22- Node221- Node30- ");
    const size_t asked = container()->asked.size();
    tree()->Tree().NodeClick.Raise(Node("Node10"));
    EXPECT_EQ(container()->asked.size(), asked);
}

TEST_F(NavTree, IconsByKindOfNode)
{
    auto images = std::make_shared<ImageList>();
    TreeIcons::AddTo(*images);
    ASSERT_GT(images->IndexOf("FolderClosed"), 0);
    tree()->SetIcon(tviClosed, "FolderClosed");  // no image list yet: ignored
    tree()->SetImageList2(images);
    Start();
    tree()->SetIcon(tviClosed, "FolderClosed");
    tree()->SetIcon(tviOpen, "FolderOpen");
    tree()->SetIcon(tviItem, "Page");
    tree()->SetIcon(tviUnknown, "Locked");
    // An empty name has to leave the item picture alone, which the check for Page on Node10
    // proves.
    tree()->SetIcon(tviItem, "");
    // Node20 has children and so takes the closed and open pictures; Node10 has none and takes the
    // item picture.
    EXPECT_EQ(CStr(Node("Node20").Image()), "FolderClosed");
    EXPECT_EQ(CStr(Node("Node20").ExpandedImage()), "FolderOpen");
    EXPECT_EQ(CStr(Node("Node10").Image()), "Page");
    tree()->SetIcon(tviItem, "NoSuchPicture");  // a missing picture leaves the nodes as they are
    EXPECT_EQ(CStr(Node("Node10").Image()), "Page");
}

TEST_F(NavTree, PropertiesAndLineStyle)
{
    tree()->SetLineStyle(0);
    EXPECT_EQ(tree()->LineStyle(), 0);
    EXPECT_EQ(tree()->Tree().LineStyle(), 0);
    tree()->SetAppearance(1);
    PropertyBag bag;
    tree()->Save(bag);
    EXPECT_EQ(CLng(bag.ReadProperty("Tree.Appearance")), 1);
    EXPECT_TRUE(bag.Contains("TreeStructure"));
    EXPECT_FALSE(bag.Contains("Background"));
}

TEST_F(NavTree, TheFirstSelectionDecidesNavigationButtonAndTreeFrame)
{
    auto& button = *toolbar()->navigationButton;
    // The button starts pressed so that the flag value 0 has a visible effect; the first selection
    // must release and disable it and hide the tree.
    button.SetValue(tbrPressed);
    tree()->SetStructure(Structure(R"(enabledFlag="enabledAll" navViewVisibleFlag="0" navViewEnabled="0")"));
    tree()->SetSelectedItemByAttribute("functionId", "10");
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.Value(), tbrUnpressed);
    EXPECT_FALSE(tree()->Visible());

    // A later selection leaves button and frame alone.
    button.SetEnabled(true);
    button.SetValue(tbrPressed);
    tree()->SetVisible(true);
    // Button and frame now stand opposite to the flags in the structure, so applying the flags
    // again would fail the checks below.
    tree()->SetSelectedItemByAttribute("functionId", "40");
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.Value(), tbrPressed);
    EXPECT_TRUE(tree()->Visible());
}

// A visible tree presses the button; any number but 0 counts.
TEST_F(NavTree, AVisibleTreeOnTheFirstSelectionPressesTheNavigationButton)
{
    auto& button = *toolbar()->navigationButton;
    ASSERT_EQ(button.Value(), tbrUnpressed);
    tree()->SetVisible(false);
    tree()->SetStructure(Structure(R"(enabledFlag="enabledAll" navViewVisibleFlag="2" navViewEnabled="1")"));
    tree()->SetSelectedItemByAttribute("key", "Node0");
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.Value(), tbrPressed);
    EXPECT_TRUE(tree()->Visible());
}

TEST_F(NavTree, NarrowingBelowTheLimitAsksTheToolbarOnce)
{
    // Width 120 is below the limit and asks once; 100 is still below and asks nothing. Only
    // widening to 3000 arms the request again, so 140 asks a second time. The limit thus lies
    // between 140 and 3000.
    tree()->Move(0, 0, 120, 3000);
    tree()->Move(0, 0, 100, 3000);
    EXPECT_EQ(toolbar()->clicked, std::vector<std::string>{"btOverview"});
    tree()->Move(0, 0, 3000, 3000);
    tree()->Move(0, 0, 140, 3000);
    EXPECT_EQ(toolbar()->clicked, (std::vector<std::string>{"btOverview", "btOverview"}));
}

TEST_F(NavTree, TheTreeFrameFollowsVisible)
{
    EXPECT_TRUE(tree()->Visible());
    tree()->SetVisible(false);
    EXPECT_FALSE(tree()->Visible());
    tree()->SetVisible(true);
    EXPECT_TRUE(tree()->Visible());
}

}  // namespace
