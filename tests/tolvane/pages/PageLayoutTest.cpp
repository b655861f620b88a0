// The bars of a page and the orientation area in the last one, by the three forms of the rule.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/StandardControls.h"
#include "tolvane/pages/common/PageLayout.h"

namespace {

using platform::Twips;
using tolvane::BarLayout;
using tolvane::LayoutBars;

struct Placed {
    Twips left, top, width, height;
};

struct Layout {
    std::vector<std::shared_ptr<platform::Control>> bars;
    std::shared_ptr<platform::Control> area =
        platform::CreateStandardControl(platform::ControlKind::PictureBox);

    explicit Layout(std::vector<Placed> design, Placed areaDesign = {120, 6600, 7215, 1935})
    {
        for (const Placed& d : design) {
            bars.push_back(platform::CreateStandardControl(platform::ControlKind::Shape));
            bars.back()->Move(d.left, d.top, d.width, d.height);
        }
        area->Move(areaDesign.left, areaDesign.top, areaDesign.width, areaDesign.height);
    }
    void Run(Twips pageWidth, BarLayout rule, bool withArea = true)
    {
        // LayoutBars works on raw pointers; bars keeps the controls alive during the call and
        // afterwards, when Bar(i) reads the results.
        std::vector<platform::Control*> raw;
        for (auto& b : bars) raw.push_back(b.get());
        LayoutBars(raw, withArea ? area.get() : nullptr, pageWidth, rule);
    }
    Placed Bar(size_t i) const
    {
        return {bars[i]->Left(), bars[i]->Top(), bars[i]->Width(), bars[i]->Height()};
    }
};

TEST(PageLayout, StandardBarsStackFivePixelsApartAndHoldTheArea)
{
    Layout l({{30, 45, 100, 2415}, {0, 2490, 100, 3855}, {0, 6480, 100, 2175}});
    l.Run(7800, BarLayout::Standard);
    // Five pixels of 15 twips make the gap of 75. The second top is 0 + 2415 + 75 = 2490, the
    // third 2490 + 3855 + 75 = 6420 in place of the designed 6480.
    const Twips tops[] = {0, 2415 + 75, 2490 + 3855 + 75};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(l.Bar(i).left, 0) << i;
        EXPECT_EQ(l.Bar(i).top, tops[i]) << i;
        // A bar is 10 twips wider than the page, here 7800 + 10.
        EXPECT_EQ(l.Bar(i).width, 7810) << i;
    }
    // The area keeps 150 twips free on each side, and the last bar takes its height from the area:
    // 1935 + 300 = 2235 replaces 2175.
    EXPECT_EQ(l.area->Left(), 150);
    EXPECT_EQ(l.area->Top(), tops[2] + 150);
    EXPECT_EQ(l.area->Width(), 7810 - 300);
    EXPECT_EQ(l.Bar(2).height, 1935 + 300);
    EXPECT_EQ(l.Bar(0).height, 2415) << "other bars keep their heights";
}

TEST(PageLayout, ANarrowLastBarGivesTheAreaNoWidthNeverANegativeOne)
{
    Layout l({{0, 0, 100, 1000}});
    l.Run(200, BarLayout::Standard);
    EXPECT_EQ(l.Bar(0).width, 210);
    // The bar is 200 + 10 = 210 wide, and 210 - 300 would give -90, so the width stops at 0.
    EXPECT_EQ(l.area->Width(), 0);
}

TEST(PageLayout, TheSampleRuleLeavesTheFirstBarsTopAndTheAreaWidth)
{
    Layout l({{30, 45, 100, 2415}, {0, 9999, 100, 2175}});
    l.Run(8895, BarLayout::Sample);
    EXPECT_EQ(l.Bar(0).left, 30);
    EXPECT_EQ(l.Bar(0).top, 45);
    // The stack starts from the untouched top of the first bar: 45 + 2415 + 75 = 2535, which puts
    // the area at 2685.
    EXPECT_EQ(l.Bar(1).top, 45 + 2415 + 75);
    EXPECT_EQ(l.Bar(1).width, 8905);
    EXPECT_EQ(l.area->Width(), 7215);
    EXPECT_EQ(l.area->Top(), l.Bar(1).top + 150);
    EXPECT_EQ(l.Bar(1).height, 1935 + 300);
}

TEST(PageLayout, WidthsOnlyAndPagesWithoutAreaTouchNothingElse)
{
    Layout l({{30, 45, 100, 2415}, {0, 9999, 100, 2175}});
    l.Run(5000, BarLayout::WidthsOnly);
    EXPECT_EQ(l.Bar(1).top, 9999);
    EXPECT_EQ(l.Bar(1).width, 5010);
    EXPECT_EQ(l.area->Left(), 120);

    Layout noArea({{0, 0, 100, 500}, {0, 0, 100, 700}});
    noArea.Run(5000, BarLayout::Standard, false);
    // Without an area the bars still stack, 0 + 500 + 75 = 575, but the last one has nothing to
    // fit and keeps its 700.
    EXPECT_EQ(noArea.Bar(1).top, 575);
    EXPECT_EQ(noArea.Bar(1).height, 700);
}

}  // namespace
