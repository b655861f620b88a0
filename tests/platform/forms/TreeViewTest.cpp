// The tree view's hit test, text rectangles and scroll position.
#include <gtest/gtest.h>
#include <QApplication>
#include <memory>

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

}  // namespace
