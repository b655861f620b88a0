// The tree view's hit test, text rectangles, scroll position, and the lines and buttons its style draws.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <memory>

#include "platform/core/VbError.h"
#include "platform/forms/TreeView.h"

using namespace platform;

namespace {

// An expanded root with 30 children needs more height than the 120 pixels given, so there is
// something to scroll.
class TreeViewGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.Move(0, 0, PxToTwips(160), PxToTwips(120));
        Node& root = tree.Add("Root", "Root");
        for (int i = 0; i < 30; ++i)
            tree.Add(&root, tvwChild, "C" + std::to_string(i), "Child " + std::to_string(i));
        root.SetExpanded(true);
        tree.Widget()->show();
        // Showing the widget queues events; handling them here lets the tests ask for rectangles
        // of a tree that has been laid out.
        QApplication::processEvents();
    }
    Node& Item(const std::string& key) { return tree.Item(Variant(key)); }

    TreeView tree;
};

TEST_F(TreeViewGeometry, HitTestFindsTheNodeUnderAPointAndNothingBelowTheLast)
{
    const QRect text = tree.ItemTextRect(Item("C1"));
    ASSERT_FALSE(text.isEmpty());
    // Text rectangles are in the paint area's coordinates, but HitTest takes twips measured from
    // the control's corner, so the point is mapped first and converted in the calls below.
    const QPoint inControl = tree.PaintArea()->mapTo(tree.Widget(), text.center());
    EXPECT_EQ(tree.HitTest(PxToTwips(inControl.x()), PxToTwips(inControl.y())), &Item("C1"));
    // Removing the root takes its children along, so the same point now has no node under it.
    tree.Remove(Item("Root"));
    EXPECT_EQ(tree.HitTest(PxToTwips(inControl.x()), PxToTwips(inControl.y())), nullptr);
}

TEST_F(TreeViewGeometry, NodesUnderACollapsedParentHaveNoTextRectangle)
{
    Item("Root").SetExpanded(false);
    // An empty rectangle is the answer for a node that takes no row; the root keeps its own row.
    EXPECT_TRUE(tree.ItemTextRect(Item("C1")).isEmpty());
    EXPECT_FALSE(tree.ItemTextRect(Item("Root")).isEmpty());
}

TEST_F(TreeViewGeometry, ScrollingMovesTheNodesAndIsReported)
{
    int scrolled = 0;
    tree.Scrolled.Connect([&] { ++scrolled; });
    const int top = tree.ItemTextRect(Item("Root")).top();
    tree.SetScroll(0, 3);
    EXPECT_EQ(tree.ScrollY(), 3);
    EXPECT_GT(scrolled, 0);
    // Scrolling down moves the content up, so the root's top becomes smaller than before.
    EXPECT_LT(tree.ItemTextRect(Item("Root")).top(), top);
}

// Keys of removed nodes are free again; siblings keep their order through insertions and removals.
TEST(TreeViewNodes, KeysAndSiblingOrderFollowEveryInsertionAndRemoval)
{
    TreeView tree;
    // Follows the Next links and adds the Previous key after "<", so one string checks both
    // directions: "C<B" means that C comes after B and points back to it. Without a parent the
    // walk starts at the first root.
    const auto order = [&tree](const Node* parent) {
        std::string keys;
        for (const Node* n = parent ? parent->Child() : tree.Roots().front(); n; n = n->Next())
            keys += n->Key() + (n->Previous() ? "<" + n->Previous()->Key() : "") + " ";
        return keys;
    };
    Node& root = tree.Add("R", "Root");
    Node& b = tree.Add(&root, tvwChild, "B", "B");
    Node& d = tree.Add(&root, tvwChild, "D", "D");
    // The relation is read against the node passed in: tvwPrevious puts C just before D, tvwFirst
    // puts A ahead of all of B's siblings, and tvwNext puts E just after D.
    tree.Add(&d, tvwPrevious, "C", "C");
    tree.Add(&b, tvwFirst, "A", "A");
    Node& e = tree.Add(&d, tvwNext, "E", "E");
    tree.Add(&e, tvwChild, "E1", "E1");
    EXPECT_EQ(order(&root), "A B<A C<B D<C E<D ");

    // Taking B out must join its neighbours in both directions, so C now points back to A.
    // Removing E also removes its child E1.
    tree.Remove(b);
    tree.Remove(e);
    EXPECT_EQ(order(&root), "A C<A D<C ");
    EXPECT_EQ(tree.Find(Variant(std::string("E1"))), nullptr);
    // R, A, C and D remain.
    EXPECT_EQ(tree.Count(), 4);
    tree.Add(&root, tvwChild, "E1", "again");
    EXPECT_EQ(tree.Item(Variant(std::string("E1"))).Text(), "again");
    EXPECT_THROW(tree.Add(&root, tvwChild, "A", "twice"), VbError);

    TreeView other;
    // The root belongs to the first tree, so another tree must refuse it both as a parent and for
    // removal.
    EXPECT_THROW(other.Add(&root, tvwChild, "X", "X"), VbError);
    EXPECT_THROW(other.Remove(root), VbError);

    tree.Clear();
    EXPECT_EQ(tree.Find(Variant(std::string("A"))), nullptr);
    // Clear frees the keys too: "A" was the key of a child and can now name a top-level node.
    tree.Add("A", "new");
    EXPECT_EQ(tree.Count(), 1);
}

}  // namespace

namespace {

// Pixels of a colour inside a rectangle of the picture.
int Count(const QImage& image, const QRect& area, const QColor& colour)
{
    // QRect's right and bottom are inclusive, hence the <= in both loops. Points outside the
    // picture are skipped, which matters for a column that starts left of x 0.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (area.isValid() && image.valid(x, y) && image.pixelColor(x, y) == colour) ++n;
    return n;
}

// Lines (grey dots) and plus/minus buttons (a dark sign) left of the nodes as style and line style ask:
// a top-level node gets a column only with root lines.
TEST(TreeViewLook, StyleAndLineStyleDrawLinesAndButtons)
{
    // Lines and signs have different greys and are matched exactly, so neither can be counted as
    // the other.
    const QColor line(128, 128, 128);
    const QColor sign(64, 64, 64);
    struct Case {
        int style, lineStyle;
        bool rootColumn, childLine, rootButton;
    };
    // In these rows a child line goes with bit 4 of the style, and a root button with bit 2
    // together with line style 1. A root column needs line style 1 and one of the two bits: 4/1
    // has one, 1/1 and 7/0 do not.
    const Case cases[] = {{5, 0, false, true, false},  {7, 0, false, true, false}, {7, 1, true, true, true},
                          {6, 1, true, true, true},    {3, 1, true, false, true},  {4, 1, true, true, false},
                          {1, 1, false, false, false}, {0, 0, false, false, false}};
    for (const Case& c : cases) {
        TreeView tree;
        tree.Move(0, 0, PxToTwips(200), PxToTwips(120));
        tree.SetStyle(c.style);
        tree.SetLineStyle(c.lineStyle);
        Node& root = tree.Add("R", "Root");
        Node& a = tree.Add(&root, tvwChild, "A", "A");
        // A keeps a child but is not expanded, so it is the collapsed node whose button is looked
        // for below.
        tree.Add(&a, tvwChild, "A1", "A1");
        tree.Add(&root, tvwChild, "B", "B");
        root.SetExpanded(true);
        tree.Widget()->show();
        QApplication::processEvents();
        const QImage image = tree.PaintArea()->grab().toImage();
        const QRect rootText = tree.ItemTextRect(root);
        const QRect aText = tree.ItemTextRect(a);
        // The indent is measured from the distance between parent and child text, so the test
        // holds no fixed pixel value for it. It must be positive, or the columns built from it
        // would be empty.
        const int indent = aText.left() - rootText.left();
        ASSERT_GT(indent, 0);
        // The strip one indent wide just left of the text. If the root has no column of its own,
        // the strip begins at a negative x and Count skips that part.
        const QRect rootColumn(rootText.left() - indent, rootText.top(), indent, rootText.height());
        const QRect aColumn(aText.left() - indent, aText.top(), indent, aText.height());
        const std::string what = std::to_string(c.style) + "/" + std::to_string(c.lineStyle);
        EXPECT_EQ(rootText.left() >= indent, c.rootColumn) << what;
        // Above a button's box: only the line that comes down from the node above.
        const QRect aAbove(aColumn.left(), aColumn.top(), aColumn.width(), aColumn.height() / 2 - 5);
        // The strip stops 5 pixels above the row's middle: in a row of 16 pixels it covers the top
        // 3, clear of the button.
        EXPECT_EQ(Count(image, aAbove, line) > 0, c.childLine) << what;
        EXPECT_EQ(Count(image, rootColumn, sign) > 0, c.rootButton) << what;
        // A collapsed node with children shows its button, a leaf none.
        EXPECT_EQ(Count(image, aColumn, sign) > 0, (c.style & 2) != 0) << what;
        tree.Widget()->hide();
    }
}

// The custom expand button: state picture 1 marks a node that opens, whatever the style's buttons.
TEST(TreeViewLook, StatePictureOneShowsAMarkBeforeTheNode)
{
    TreeView tree;
    tree.Move(0, 0, PxToTwips(200), PxToTwips(120));
    // Style 5 lacks the button bit, so a dark sign pixel in the column can come only from the
    // state picture.
    tree.SetStyle(5);
    tree.SetLineStyle(1);
    Node& root = tree.Add("R", "Root");
    tree.Add(&root, tvwChild, "A", "A");
    tree.Widget()->show();
    QApplication::processEvents();
    const QRect text = tree.ItemTextRect(root);
    const QRect column(0, text.top(), text.left(), text.height());
    const QColor sign(64, 64, 64);
    // The count before the state picture is set must be 0, or the later count above 0 would prove
    // nothing.
    EXPECT_EQ(Count(tree.PaintArea()->grab().toImage(), column, sign), 0);
    root.SetStateImage(1);
    QApplication::processEvents();
    EXPECT_GT(Count(tree.PaintArea()->grab().toImage(), column, sign), 0);
    root.SetStateImage(0);
    QApplication::processEvents();
    EXPECT_EQ(Count(tree.PaintArea()->grab().toImage(), column, sign), 0);
}

}  // namespace
