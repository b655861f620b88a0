/*
 * Checks how an XML structure is merged into a tree view that may already hold nodes. Most tests
 * apply a starting structure, apply a second one, and compare the merge result, the node tags and
 * a one-line description of the tree. Nodes are matched by key, so a merge can keep, move, add or
 * remove them, and expansion survives on nodes that stay. Input that is refused must leave the
 * earlier tree as it was.
 */
#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"
#include "platform/core/TreeXml.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/TreeView.h"
#include "wayfell/frame/NavHelpers.h"
#include "wayfell/tree/ProjectHelpers.h"

using namespace platform;
using namespace wayfell;
using ProjectHelpers::MergeResult;

namespace {

// "A(B+,C)": keys in display order, children in brackets, "+" for an expanded node.
std::string Describe(const std::vector<Node*>& nodes)
{
    // The plus sign stands before the bracket, and commas separate siblings only: an open Node0
    // with two closed children reads "Node0+(Node1,Node2)".
    std::string out;
    for (const Node* n : nodes) {
        if (!out.empty()) out += ",";
        out += n->Key() + (n->Expanded() ? "+" : "");
        if (n->Children() > 0) out += "(" + Describe(n->ChildNodes()) + ")";
    }
    return out;
}

std::string Tree(const char* nodes)
{
    return TreeXml::WrapTreeviewXml(nodes);
}

class TreeStructureMerge : public ::testing::Test {
protected:
    // Runs one merge into the fixture's tree and returns its result. Pass expectOk as false for
    // input that must be refused. The watched key names the branch whose changes are reported
    // separately; left empty, no branch is named.
    MergeResult Apply(const std::string& xml, const std::string& watched = {}, bool expectOk = true)
    {
        MergeResult r;
        EXPECT_EQ(ProjectHelpers::ApplyTreeStructureXml(xml, tree, false, r, watched), expectOk);
        return r;
    }
    std::string Tag(const char* key, const char* name)
    {
        return NavHelpers::GetTagValue(tree.Item(Variant(std::string(key))).Tag(), name).value_or("<none>");
    }

    FakeServices services;
    TreeView tree;
};

// The usual starting point: Node0 holds Node1 and Node2, and Node1 holds Node11.
const char* const kBase = R"(<node key="Node0" caption="Root">
    <node key="Node1" caption="One"><node key="Node11" caption="Deep"/></node>
    <node key="Node2" caption="Two"/>
  </node>)";

TEST_F(TreeStructureMerge, BuildsNodesWithTheFullTagList)
{
    const MergeResult r = Apply(Tree(R"(<node key="Node7" caption="Display"/>)"));
    EXPECT_TRUE(r.changed);
    // Each entry is name, tab, value, carriage return. The XML gives just key and caption, yet
    // every entry is written: absent flags get defaults such as lockedStatus False and
    // navViewVisibleFlag 1, the others an empty value.
    EXPECT_EQ(tree.Item(Variant(std::string("Node7"))).Tag(),
              "key\tNode7\rcaption\tDisplay\rctl\t\rfunctionId\t\rshowFlag\t\renabledFlag\t\r"
              "navViewVisibleFlag\t1\rlockedStatus\tFalse\rusedFlag\tTrue\ractionMode\t\rdataSource\t\r"
              "directMode\tFalse\riconState\t\rnavViewEnabled\t1\r");
    EXPECT_EQ(tree.Item(Variant(std::string("Node7"))).Text(), "Display");
}

TEST_F(TreeStructureMerge, AttributeConversions)
{
    struct Case {
        const char* attributes;
        const char* entry;
        const char* expected;
    };
    // Booleans accept 1, -1 and "true" in any case, and anything unreadable such as "maybe"
    // becomes False. For the numeric flags "abc" gives the default 1 and "2.5" gives 2; 70000, too
    // large for 16 bits, gives 1 as well, while -3 is kept. In the last row invisibleStatus is
    // turned round into usedFlag.
    const Case cases[] = {
        {R"(lockedStatus="1")", "lockedStatus", "True"},
        {R"(lockedStatus="true")", "lockedStatus", "True"},
        {R"(lockedStatus="TRUE")", "lockedStatus", "True"},
        {R"(lockedStatus="0")", "lockedStatus", "False"},
        {R"(lockedStatus="maybe")", "lockedStatus", "False"},
        {R"(directMode="-1")", "directMode", "True"},
        {R"(navViewVisibleFlag="abc")", "navViewVisibleFlag", "1"},
        {R"(navViewVisibleFlag="0")", "navViewVisibleFlag", "0"},
        {R"(navViewVisibleFlag="2.5")", "navViewVisibleFlag", "2"},
        {R"(navViewEnabled="70000")", "navViewEnabled", "1"},
        {R"(navViewEnabled="-3")", "navViewEnabled", "-3"},
        {R"(functionId="40")", "functionId", "40"},
        {R"(invisibleStatus="False")", "usedFlag", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Every row uses the key N again, so the tree is emptied first and each node is built from
        // its own attributes alone.
        tree.Clear();
        Apply(Tree((std::string(R"(<node key="N" )") + c.attributes + "/>").c_str()));
        EXPECT_EQ(Tag("N", c.entry), c.expected);
    }
}

TEST_F(TreeStructureMerge, BrokenXmlIsReportedAndLeavesTheTree)
{
    Apply(Tree(kBase));
    // The node element is not closed before the end tag of the treeview, so the text does not
    // parse.
    const MergeResult r = Apply("<treeview><node key=\"A\"></treeview>", {}, false);
    EXPECT_FALSE(r.changed);
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    // rfind with position 0 tests whether the prompt starts with this text; the rest of it depends
    // on the parser.
    EXPECT_EQ(services.messageBox->calls[0].prompt.rfind(
                  "Your XML Document failed to loaddue the following error.", 0),
              0u);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("Line #: 1\r\n"), std::string::npos);
    EXPECT_EQ(Describe(tree.Roots()), "Node0(Node1(Node11),Node2)");
}

// Unlike broken XML, an empty text fails without a message.
TEST_F(TreeStructureMerge, EmptyTextIsRefusedSilently)
{
    Apply("", {}, false);
    EXPECT_TRUE(services.messageBox->calls.empty());
}

TEST_F(TreeStructureMerge, RepeatedKeyAtAnyDepthIsReportedAndNothingIsBuilt)
{
    Apply(Tree(R"(<node key="Old"/>)"));
    // Node5 appears once below Node1 and once two levels below Node2, so comparing siblings would
    // not find the repeat. As "Old" survives, the check must come before any change to the tree.
    Apply(
        Tree(
            R"(<node key="Node1"><node key="Node5"/></node><node key="Node2"><node key="X"><node key="Node5"/></node></node>)"),
        {}, false);
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "Wayfell: XMLTreeView - key is not unique: Node5");
    EXPECT_EQ(Describe(tree.Roots()), "Old");
}

TEST_F(TreeStructureMerge, AStructureNestedTooDeepIsRefusedBeforeTouchingTheTree)
{
    Apply(Tree(kBase));
    std::string deep;
    // Opens 20,000 elements inside one another, far past the limit of 64 levels that the message
    // names, and closes them again in the second loop.
    for (int i = 0; i < 20000; ++i) deep += "<node key=\"D" + std::to_string(i) + "\">";
    for (int i = 0; i < 20000; ++i) deep += "</node>";
    const MergeResult r = Apply(Tree(deep.c_str()), {}, false);
    EXPECT_FALSE(r.changed);
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("Elements nested deeper than 64 levels"),
              std::string::npos);
    EXPECT_EQ(Describe(tree.Roots()), "Node0(Node1(Node11),Node2)");
}

TEST_F(TreeStructureMerge, ADocumentThatIsNoTreeviewFailsBeforeTouchingTheTree)
{
    Apply(Tree(kBase));
    MergeResult r;
    // The XML is well formed but has the wrong root element. This case throws instead of returning
    // false, which is why the call does not go through Apply.
    EXPECT_THROW(ProjectHelpers::ApplyTreeStructureXml("<tree><node key=\"A\"/></tree>", tree, false, r, {}),
                 VbError);
    EXPECT_EQ(Describe(tree.Roots()), "Node0(Node1(Node11),Node2)");
}

TEST_F(TreeStructureMerge, SameStructureTwiceChangesNothingAndKeepsExpansion)
{
    Apply(Tree(kBase));
    // Kept as a reference so that its address can be compared after the second merge: the same
    // address means the node was kept and not built anew.
    Node& one = tree.Item(Variant(std::string("Node1")));
    tree.Item(Variant(std::string("Node0"))).SetExpanded(true);
    one.SetExpanded(true);
    const MergeResult r = Apply(Tree(kBase), "Node1");
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.watchedBranchChanged);
    EXPECT_EQ(&tree.Item(Variant(std::string("Node1"))), &one);
    EXPECT_EQ(Describe(tree.Roots()), "Node0+(Node1+(Node11),Node2)");
}

TEST_F(TreeStructureMerge, ACaptionChangeRenamesWithoutCountingAsChange)
{
    Apply(Tree(kBase));
    // Node1 gets another caption and a ctl value. Both are written into the existing node, yet the
    // result does not count as changed, because the set of nodes, their places and their locks are
    // the same.
    const MergeResult r = Apply(Tree(R"(<node key="Node0" caption="Root">
        <node key="Node1" caption="Renamed" ctl="Tolvane.x"><node key="Node11" caption="Deep"/></node>
        <node key="Node2" caption="Two"/></node>)"));
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(tree.Item(Variant(std::string("Node1"))).Text(), "Renamed");
    EXPECT_EQ(Tag("Node1", "ctl"), "Tolvane.x");
}

TEST_F(TreeStructureMerge, LockingCountsAndConcernsTheWatchedBranchOnlyAtOrBelowIt)
{
    struct Case {
        const char* lockedKey;
        const char* watched;
        bool branchChanged;
    };
    // With Node1 watched, a lock on Node11 below it or on Node1 itself touches the branch; a lock
    // on the sibling Node2 changes the tree but not the branch.
    const Case cases[] = {{"Node11", "Node1", true}, {"Node1", "Node1", true}, {"Node2", "Node1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockedKey);
        tree.Clear();
        Apply(Tree(kBase));
        std::string locked = kBase;
        // The closing quote belongs to the anchor, so that looking for Node1 cannot match Node11.
        const std::string anchor = std::string("key=\"") + c.lockedKey + "\"";
        locked.insert(locked.find(anchor) + anchor.size(), " lockedStatus=\"True\"");
        const MergeResult r = Apply(Tree(locked.c_str()), c.watched);
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(r.watchedBranchChanged, c.branchChanged);
        EXPECT_EQ(Tag(c.lockedKey, "lockedStatus"), "True");
    }
}

TEST_F(TreeStructureMerge, InvisibleNodesGoWithTheirSubtreeAndComeBackCollapsedInPlace)
{
    Apply(Tree(kBase));
    // Opened so that its return in the closed state shows that it was built again and did not
    // merely reappear.
    tree.Item(Variant(std::string("Node1"))).SetExpanded(true);
    const MergeResult hidden = Apply(Tree(R"(<node key="Node0" caption="Root">
        <node key="Node1" caption="One" invisibleStatus="True"><node key="Node11" caption="Deep"/></node>
        <node key="Node2" caption="Two"/></node>)"));
    EXPECT_TRUE(hidden.changed);
    EXPECT_EQ(Describe(tree.Roots()), "Node0(Node2)");

    // Node1 comes back in front of Node2, its place in the XML, and not at the end of its
    // siblings.
    const MergeResult shown = Apply(Tree(kBase));
    EXPECT_TRUE(shown.changed);
    EXPECT_EQ(Describe(tree.Roots()), "Node0(Node1(Node11),Node2)");
}

TEST_F(TreeStructureMerge, NewNodesLandAtTheirXmlPlaceAndMovedNodesFollowTheirParent)
{
    Apply(Tree(kBase));
    // NodeNew goes between two existing nodes, while Node11 changes its parent from Node1 to
    // Node2.
    const MergeResult r = Apply(Tree(R"(<node key="Node0" caption="Root">
        <node key="Node1" caption="One"/>
        <node key="NodeNew" caption="New"/>
        <node key="Node2" caption="Two"><node key="Node11" caption="Deep"/></node></node>)"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(Describe(tree.Roots()), "Node0(Node1,NodeNew,Node2(Node11))");
}

// A nested level moves the node the outer level would insert before: later siblings still land in XML
// order, beside the moved node's old place (run under ASan: the moved node is freed).
TEST_F(TreeStructureMerge, MovingTheInsertionPointIntoANestedLevelKeepsTheOuterLevelInOrder)
{
    const char* const whole = R"(<node key="Node0" caption="Process input">
        <node key="Node10" caption="Ten"/>
        <node key="Node20" caption="Twenty"><node key="Node21"/><node key="Node22"/></node>
        <node key="Node190" caption="More"/>
      </node>
      <node key="Node2000" caption="Online functions"><node key="Node2040"/><node key="Node2041"/></node>)";
    struct Case {
        const char* before;
        const char* after;
        const char* expected;
    };
    // In the third case the roots are N, P and S. After N the merge stands at P, but the level
    // inside N takes P away, so Q has to be placed before S, and R after it. The first two cases
    // start with a branch at the root that the full structure puts below another node.
    const Case cases[] = {
        // one function's branch first, then the whole navigation
        {R"(<node key="Node20"><node key="Node21"/><node key="Node22"/></node>)", whole,
         "Node0(Node10,Node20(Node21,Node22),Node190),Node2000(Node2040,Node2041)"},
        {R"(<node key="Node2040"/>)", whole,
         "Node0(Node10,Node20(Node21,Node22),Node190),Node2000(Node2040,Node2041)"},
        // move P under N, then add Q (and R after the kept S)
        {R"(<node key="N"/><node key="P"/><node key="S"/>)",
         R"(<node key="N"><node key="P"/></node><node key="Q"/><node key="S"/><node key="R"/>)",
         "N(P),Q,S,R"},
        // the insertion point moves two levels down
        {R"(<node key="A"/><node key="P"/><node key="B"/>)",
         R"(<node key="A"><node key="X"><node key="P"/></node></node><node key="Q"/><node key="B"/>)",
         "A(X(P)),Q,B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        tree.Clear();
        Apply(Tree(c.before));
        EXPECT_TRUE(Apply(Tree(c.after)).changed);
        EXPECT_EQ(Describe(tree.Roots()), c.expected);
        // merging the same again keeps every node
        EXPECT_FALSE(Apply(Tree(c.after)).changed);
        EXPECT_EQ(Describe(tree.Roots()), c.expected);
    }
}

TEST_F(TreeStructureMerge, TheWatchedNodeMissingOrItsChildRemovedChangesTheBranch)
{
    // In the first part the watched node itself disappears, which counts as a change of its
    // branch.
    Apply(Tree(kBase));
    EXPECT_TRUE(Apply(Tree(R"(<node key="Node0"><node key="Node2"/></node>)"), "Node1").watchedBranchChanged);

    tree.Clear();
    Apply(Tree(kBase));
    const MergeResult childGone =
        Apply(Tree(R"(<node key="Node0"><node key="Node1"/><node key="Node2"/></node>)"), "Node1");
    EXPECT_TRUE(childGone.watchedBranchChanged);
    // Node1 has already lost its child here, so dropping Node2 is the sole difference and lies
    // outside the watched branch.
    const MergeResult elsewhere = Apply(Tree(R"(<node key="Node0"><node key="Node1"/></node>)"), "Node1");
    EXPECT_TRUE(elsewhere.changed);
    EXPECT_FALSE(elsewhere.watchedBranchChanged);
}

TEST_F(TreeStructureMerge, TheEmptyStructureRemovesEveryNode)
{
    Apply(Tree(kBase));
    // An empty treeview element is a valid structure and clears the tree, whereas an empty text is
    // refused.
    const MergeResult r = Apply(TreeXml::WrapTreeviewXml(""));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(tree.Count(), 0);
}

TEST_F(TreeStructureMerge, ElementsWithoutKeyAreSkippedWithTheirSubtree)
{
    // B has a key of its own but goes with its keyless parent. No message is shown, and A and C
    // are built as usual.
    Apply(Tree(R"(<node key="A"/><node caption="no key"><node key="B"/></node><node key="C"/>)"));
    EXPECT_TRUE(services.messageBox->calls.empty());
    EXPECT_EQ(Describe(tree.Roots()), "A,C");
}

TEST_F(TreeStructureMerge, StateIconsComeFromTheXmlOnlyWhenSwitchedOn)
{
    ImageList images;
    QPixmap p(16, 16);
    images.Add("ok", p);
    tree.SetImageList(&images);
    const std::string xml = Tree(R"(<node key="A" iconState="ok"/><node key="B" iconState="missing"/>)");
    // The switch is off for this first pass, so even the known name "ok" gives no image.
    Apply(xml);
    EXPECT_TRUE(tree.Item(Variant(std::string("A"))).Image().IsEmpty());

    // The switch is not part of the fixture's tree, so it is turned off again right after the
    // merge and does not carry over into other tests.
    ProjectHelpers::SetNodesStateEnabled(true);
    tree.Clear();
    Apply(xml);
    ProjectHelpers::SetNodesStateEnabled(false);
    EXPECT_EQ(CStr(tree.Item(Variant(std::string("A"))).Image()), "ok");
    // "missing" is not in the image list, so the node is built without an image.
    EXPECT_TRUE(tree.Item(Variant(std::string("B"))).Image().IsEmpty());
    // The image list is local and ends with this function, while the tree lives on in the fixture,
    // so the tree must let go of the pointer first.
    tree.SetImageList(nullptr);
}

}  // namespace

namespace {

// A navigation far larger than any real one (10,000 nodes) merges whole: every node by its key, in
// file order, and a second merge that moves a node and drops another keeps the rest in place.
TEST_F(TreeStructureMerge, TenThousandNodesMergeWholeAndMoveLikeAFewDo)
{
    constexpr int kNodes = 10000;
    // Gives the siblings from X<from> up to but not including X<to>, so extra(0, 4) ends with X3.
    const auto extra = [](int from, int to) {
        std::string xml;
        for (int i = from; i < to; ++i)
            xml += "<node key=\"X" + std::to_string(i) + "\" caption=\"Extra " + std::to_string(i) + "\"/>";
        return xml;
    };
    Apply(Tree(("<node key=\"Node0\" caption=\"Root\">" + extra(0, kNodes) + "</node>").c_str()));
    // The 10,000 entries plus Node0 itself.
    ASSERT_EQ(tree.Count(), kNodes + 1);
    // This reference is used again after the second merge, which works because Node0 is kept by
    // its key.
    const Node& root = tree.Item(Variant(std::string("Node0")));
    ASSERT_EQ(root.Children(), kNodes);
    EXPECT_EQ(root.ChildNodes()[5432]->Key(), "X5432");
    EXPECT_EQ(tree.Item(Variant(std::string("X9999"))).Previous()->Key(), "X9998");

    // X5 moves below X4; X6 is dropped; X7 follows X4 again.
    Apply(Tree(("<node key=\"Node0\" caption=\"Root\">" + extra(0, 4) +
                R"(<node key="X4" caption="Four"><node key="X5" caption="Five"/></node>)" +
                R"(<node key="X6" caption="" invisibleStatus="true"/>)" + extra(7, kNodes) + "</node>")
                   .c_str()));
    // X5 merely changes its parent, so X6 is the one node less: 10,001 - 1 = 10,000.
    EXPECT_EQ(tree.Count(), kNodes);
    EXPECT_EQ(tree.Find(Variant(std::string("X6"))), nullptr);
    EXPECT_EQ(tree.Item(Variant(std::string("X5"))).Parent()->Key(), "X4");
    // X5 has left this level and X6 is gone, so both neighbour links must now join X4 and X7
    // directly.
    EXPECT_EQ(tree.Item(Variant(std::string("X4"))).Next()->Key(), "X7");
    EXPECT_EQ(tree.Item(Variant(std::string("X7"))).Previous()->Key(), "X4");
    EXPECT_EQ(root.ChildNodes().back()->Key(), "X9999");
}

}  // namespace
