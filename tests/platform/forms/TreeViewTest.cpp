// The tree view's hit test, text rectangles, scroll position and background painter.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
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

TEST_F(TreeViewGeometry, TheBackgroundPainterDrawsBehindTheNodesUntilRemoved)
{
    int calls = 0;
    tree.SetBackgroundPainter([&](QPainter& p, const QRect& r) {
        ++calls;
        p.fillRect(r, Qt::red);
    });
    Item("Root").SetExpanded(false);
    QImage image = tree.PaintArea()->grab().toImage();
    EXPECT_GT(calls, 0);
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::red));

    tree.SetBackgroundPainter({});
    image = tree.PaintArea()->grab().toImage();
    EXPECT_NE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::red));
}

}  // namespace
