// The tree view's hit test, text rectangles and scroll position.
#include <gtest/gtest.h>
#include <QApplication>
#include <memory>

#include "platform/core/VbError.h"
#include "platform/forms/TreeView.h"

using namespace platform;

namespace {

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
        QApplication::processEvents();
    }
    Node& Item(const std::string& key) { return tree.Item(Variant(key)); }

    TreeView tree;
};

TEST_F(TreeViewGeometry, HitTestFindsTheNodeUnderAPointAndNothingBelowTheLast)
{
    const QRect text = tree.ItemTextRect(Item("C1"));
    ASSERT_FALSE(text.isEmpty());
    const QPoint inControl = tree.PaintArea()->mapTo(tree.Widget(), text.center());
    EXPECT_EQ(tree.HitTest(PxToTwips(inControl.x()), PxToTwips(inControl.y())), &Item("C1"));
    tree.Remove(Item("Root"));
    EXPECT_EQ(tree.HitTest(PxToTwips(inControl.x()), PxToTwips(inControl.y())), nullptr);
}

TEST_F(TreeViewGeometry, NodesUnderACollapsedParentHaveNoTextRectangle)
{
    Item("Root").SetExpanded(false);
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
    EXPECT_LT(tree.ItemTextRect(Item("Root")).top(), top);
}

// Keys of removed nodes are free again; siblings keep their order through insertions and removals.
TEST(TreeViewNodes, KeysAndSiblingOrderFollowEveryInsertionAndRemoval)
{
    TreeView tree;
    const auto order = [&tree](const Node* parent) {
        std::string keys;
        for (const Node* n = parent ? parent->Child() : tree.Roots().front(); n; n = n->Next())
            keys += n->Key() + (n->Previous() ? "<" + n->Previous()->Key() : "") + " ";
        return keys;
    };
    Node& root = tree.Add("R", "Root");
    Node& b = tree.Add(&root, tvwChild, "B", "B");
    Node& d = tree.Add(&root, tvwChild, "D", "D");
    tree.Add(&d, tvwPrevious, "C", "C");
    tree.Add(&b, tvwFirst, "A", "A");
    Node& e = tree.Add(&d, tvwNext, "E", "E");
    tree.Add(&e, tvwChild, "E1", "E1");
    EXPECT_EQ(order(&root), "A B<A C<B D<C E<D ");

    tree.Remove(b);
    tree.Remove(e);
    EXPECT_EQ(order(&root), "A C<A D<C ");
    EXPECT_EQ(tree.Find(Variant(std::string("E1"))), nullptr);
    EXPECT_EQ(tree.Count(), 4);
    tree.Add(&root, tvwChild, "E1", "again");
    EXPECT_EQ(tree.Item(Variant(std::string("E1"))).Text(), "again");
    EXPECT_THROW(tree.Add(&root, tvwChild, "A", "twice"), VbError);

    TreeView other;
    EXPECT_THROW(other.Add(&root, tvwChild, "X", "X"), VbError);
    EXPECT_THROW(other.Remove(root), VbError);

    tree.Clear();
    EXPECT_EQ(tree.Find(Variant(std::string("A"))), nullptr);
    tree.Add("A", "new");
    EXPECT_EQ(tree.Count(), 1);
}

}  // namespace
