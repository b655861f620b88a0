// The status bar common control: keyed panels, their width rules and clicks.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "platform/forms/StatusBar.h"

namespace platform {
namespace {

// Members are built in this order and destroyed in reverse, so the services exist before the bar
// and outlive it. The 300 pixel width is the total that the spring panel's share is worked out
// from.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override { bar.Move(0, 0, PxToTwips(300), PxToTwips(22)); }
    FakeServices services;
    StatusBar bar;
};

TEST_F(StatusBarTest, PanelsByKeyAndIndex)
{
    bar.AddPanel(0, "a");
    bar.AddPanel(0, "c");
    // Index 0 appends, while 2 inserts at the second place and pushes "c" to the third, giving a,
    // b, c.
    bar.AddPanel(2, "b");
    EXPECT_EQ(bar.Panel(Variant(int32_t(2))).Key(), "b");
    EXPECT_EQ(bar.Panel(Variant(std::string("c"))).Index(), 3);
    EXPECT_THROW(bar.AddPanel(0, "a"), VbError);
    // Indices run from 1 to the panel count, so with three panels both 0 and 4 are out of range.
    EXPECT_THROW(bar.Panel(Variant(int32_t(0))), VbError);
    EXPECT_THROW(bar.Panel(Variant(int32_t(4))), VbError);
    EXPECT_THROW(bar.Panel(Variant(std::string("x"))), VbError);
    bar.RemovePanel(Variant(std::string("b")));
    EXPECT_EQ(bar.Panel(Variant(std::string("c"))).Index(), 2);
}

TEST_F(StatusBarTest, WidthRules)
{
    // The references are used after further panels have been added, so a panel must keep its
    // address when the list grows.
    auto& fixed = bar.AddPanel(0, "fixed");
    auto& spring = bar.AddPanel(0, "spring");
    auto& contents = bar.AddPanel(0, "contents");
    fixed.SetWidth(PxToTwips(50));
    EXPECT_EQ(fixed.MinWidth(), PxToTwips(50)) << "without auto-size width and minimum go together";
    contents.SetAutoSize(sbrContents);
    contents.SetMinWidth(PxToTwips(10));
    contents.SetText("abcdef");
    spring.SetAutoSize(sbrSpring);
    spring.SetMinWidth(PxToTwips(20));
    EXPECT_GT(contents.Width(), PxToTwips(10));
    EXPECT_EQ(spring.Width(), PxToTwips(300) - fixed.Width() - contents.Width());
    EXPECT_EQ(contents.Left(), fixed.Width() + spring.Width());
    spring.SetVisible(false);
    EXPECT_EQ(contents.Left(), fixed.Width());
    // The bar's 60 pixels less the fixed 50 leave the spring at most 10, so its minimum of 20
    // decides.
    bar.Move(0, 0, PxToTwips(60), PxToTwips(22));
    spring.SetVisible(true);
    EXPECT_EQ(spring.Width(), PxToTwips(20)) << "never below its minimum";
}

TEST_F(StatusBarTest, AClickNamesThePanelUnderTheMouse)
{
    bar.AddPanel(0, "a").SetWidth(PxToTwips(40));
    bar.AddPanel(0, "b").SetWidth(PxToTwips(40));
    std::vector<std::string> clicked;
    ScopedConnection c = bar.PanelClick.Connect([&](StatusBarPanel& p) { clicked.push_back(p.Key()); });
    // With two panels of 40 pixels, x 50 falls in "b" and x 200 lies past both, so one click is
    // reported.
    QTest::mouseClick(bar.Widget(), Qt::LeftButton, {}, QPoint(50, 5));
    QTest::mouseClick(bar.Widget(), Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(clicked, std::vector<std::string>{"b"});
    EXPECT_EQ(bar.PanelAt(PxToTwips(10))->Key(), "a");
}

}  // namespace
}  // namespace platform
