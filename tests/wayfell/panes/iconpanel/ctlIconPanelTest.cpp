// The icon panel: the row of icons and texts, its width, and its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/FakeServices.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "wayfell/panes/iconpanel/ctlIconPanel.h"

namespace wayfell::test {
namespace {

// Panel sizes are in twips, while the icon distance and text width count pixels, so the expected
// widths multiply those by this factor.
constexpr float kPx = platform::TwipsPerPixel;

// The services are declared before the panel, so they are constructed first and still exist when
// the panel is destroyed.
class ctlIconPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The height of 300 twips sets the edge of the square icons. The width of 840 does not
        // last: the panel derives its own width from its row.
        panel->Move(0, 0, 840, 300);
        panel->Create(nullptr);
    }
    void TearDown() override { panel->Unload(); }
    platform::FakeServices services;
    std::shared_ptr<ctlIconPanel> panel = std::make_shared<ctlIconPanel>();
};

TEST_F(ctlIconPanelTest, ANewPanelIsOneSquare)
{
    EXPECT_EQ(panel->IconsCount(), 1);
    EXPECT_TRUE(panel->IconVisible(1));
    EXPECT_EQ(panel->Width(), 300);
}

// With no icons the width falls to 0, but icon 1 can still be asked for: it is hidden, and comes
// back when the count returns to 1.
TEST_F(ctlIconPanelTest, CountDownToZeroAndBack)
{
    panel->SetIconsCount(0);
    EXPECT_EQ(panel->Width(), 0);
    EXPECT_FALSE(panel->pctIcon(1).Visible());
    panel->SetIconsCount(1);
    EXPECT_TRUE(panel->pctIcon(1).Visible());
    EXPECT_EQ(panel->Width(), 300);
}

TEST_F(ctlIconPanelTest, GrowingAndShrinking)
{
    panel->SetIconsCount(6);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(panel->IconVisible(i)) << i;
    // Gaps lie between icons and not after the last one, so six icons need five gaps of 5 px and
    // two icons need one.
    EXPECT_EQ(panel->Width(), 6 * 300 + 5 * 5 * kPx);
    panel->SetIconsCount(2);
    EXPECT_TRUE(panel->IconVisible(2));
    EXPECT_FALSE(panel->IconVisible(3));
    EXPECT_EQ(panel->Width(), 2 * 300 + 5 * kPx);
}

TEST_F(ctlIconPanelTest, HidingAnIconMovesTheOthersLeft)
{
    panel->SetIconsCount(6);
    panel->SetText(3, "abc");
    const float before = panel->pctIcon(4).Left();
    panel->SetIconVisible(3, false);
    // A hidden icon gives up its whole slot: the 300 twip picture, the 3 px before the text, the
    // 50 px text and the 5 px gap to the next icon.
    EXPECT_EQ(panel->pctIcon(4).Left(), before - (300 + 3 * kPx + 50 * kPx + 5 * kPx));
}

TEST_F(ctlIconPanelTest, ATextAddsItsGapAndItsWidth)
{
    // A text has a fixed width of 50 px until auto-size is switched on; from then on the label's
    // own width counts instead.
    panel->SetText(1, "Failure");
    EXPECT_EQ(panel->lblText(1).Left(), 300 + 3 * kPx);
    EXPECT_EQ(panel->Width(), 300 + 3 * kPx + 50 * kPx);
    panel->SetTextAutoSize(true);
    EXPECT_EQ(panel->Width(), 300 + 3 * kPx + panel->lblText(1).Width());
}

TEST_F(ctlIconPanelTest, IndexesOutsideTheRowChangeNothing)
{
    // The row holds one icon, so 0, 2 and -1 lie just outside it. Setters ignore such an index and
    // getters return an empty value, without an error.
    for (int32_t index : {0, 2, -1}) {
        panel->SetText(index, "x");
        panel->SetToolTip(index, "x");
        panel->SetIconVisible(index, true);
        EXPECT_EQ(panel->Text(index), "");
        EXPECT_EQ(panel->ToolTip(index), "");
        EXPECT_FALSE(panel->IconVisible(index));
        EXPECT_TRUE(panel->Icon(index).isNull());
    }
}

TEST_F(ctlIconPanelTest, SizesThatWouldOverflowAreRefused)
{
    // 31 is the largest count taken. 32 is refused rather than clamped, so the count stays at 1.
    panel->SetIconsCount(32);
    EXPECT_EQ(panel->IconsCount(), 1);
    panel->SetIconsCount(31);
    EXPECT_EQ(panel->IconsCount(), 31);
    EXPECT_TRUE(panel->IconVisible(31));
    // NaN belongs in this list because it compares false with every bound; a check that looks for
    // values too small or too large would let it through.
    for (float bad : {-1.0f, 1e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        panel->SetIconDistance(bad);
        panel->SetTextWidth(bad);
    }
    EXPECT_EQ(panel->IconDistance(), 5);
    EXPECT_EQ(panel->TextWidth(), 50);
    panel->SetIconBorderStyle(7);
    EXPECT_EQ(panel->IconBorderStyle(), 1);
    EXPECT_TRUE(std::isfinite(panel->Width()));
}

TEST(ctlIconPanelStoredTest, ReadingAnnouncesNothingAndLaterChangesDo)
{
    platform::FakeServices services;
    platform::PropertyBag bag;
    bag.WriteProperty("IconsCount", platform::Variant(int32_t(3)));
    bag.WriteProperty("IconDistance", platform::Variant(8.0f));
    bag.WriteProperty("IconBorderStyle", platform::Variant(int32_t(0)));
    auto panel = std::make_shared<ctlIconPanel>();
    // The bag has to be passed to Create, which is why this test does without the fixture. Values
    // read this way must not mark the properties as changed; a later put must.
    panel->Create(nullptr, &bag);
    EXPECT_EQ(panel->IconsCount(), 3);
    EXPECT_EQ(panel->IconBorderStyle(), 0);
    EXPECT_FALSE(panel->PropertiesChanged());
    panel->SetIconDistance(6);
    EXPECT_TRUE(panel->PropertiesChanged());
    panel->Unload();
}

}  // namespace
}  // namespace wayfell::test
