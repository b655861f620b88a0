// The scale: tick count, spacing and colours, the range ends on the first and last tick in both
// orientations, the marker in and out of range, when the unit shows, and pictures for a person.
#include "platform/core/PropertyBag.h"
#include "platform/core/VbError.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/widgets/ctlVelScale.h"

namespace tolvane::widgettest {
namespace {

// Drives one scale control through its setters and reads back the geometry, colours and captions
// of its child lines and labels. The tests start from a vertical control of 975 by 4695 twips with
// a range of 0 to 100 and a tick number of 10, then change what they need. Expected positions are
// mostly worked out from the neighbouring ticks and labels, so they follow the label sizes. A tick
// number n gives n + 4 tick lines, and the marker is placed between the first and the last of
// them.
constexpr platform::OleColor kRed = platform::Rgb(255, 0, 0);

class Scale : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the scale is created on its host.
        WidgetFixture::SetUp();
        platform::PropertyBag stored;  // a scale placed on a form with its stored defaults
        scale = std::make_shared<ctlVelScale>();
        // The size is set before Create; its height of 4695 twips enters the spacing expected in
        // the first test.
        scale->platform::UserControl::Move(0, 0, 975, 4695);
        scale->platform::UserControl::Create(&host, &stored);
        scale->SetShown(true);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the scale is unloaded and dropped before the base
        // cleans up.
        scale->Unload();
        scale.reset();
        WidgetFixture::TearDown();
    }
    // Gives the indexes of the tick lines that are shown. The loop goes one past the tick count so
    // that a spare line left visible would be caught; as that line need not exist, Find is asked
    // before TickLine.
    std::vector<int> Visible() const
    {
        std::vector<int> shown;
        for (int i = 0; i < scale->TickLineCount() + 1; ++i) {
            if (scale->Controls().Find("TickLines", i) && scale->TickLine(i).Visible()) shown.push_back(i);
        }
        return shown;
    }

    std::shared_ptr<ctlVelScale> scale;
};

TEST_F(Scale, TheStoredDefaultsDrawFourteenEquallySpacedTicks)
{
    EXPECT_EQ(scale->TickNumber(), 10);
    EXPECT_EQ(Visible().size(), 14u);
    const platform::Twips labelHeight = scale->Label("lblURV").Height();
    const platform::Twips lowHeight = scale->Label("lblLRV").Height();
    // Fourteen ticks have 13 gaps, and the division drops the fraction. With 225-twip labels this
    // is 4245 / 13 = 326, which puts the last tick at 225 + 13 * 326 = 4463.
    const int interval = int(4695 - labelHeight - lowHeight) / 13;
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(scale->TickLine(i).Y1(), labelHeight + i * interval) << i;
        EXPECT_EQ(scale->TickLine(i).X1(), 0);
        EXPECT_EQ(scale->TickLine(i).X2(), 225);
    }
    EXPECT_EQ(scale->Label("lblLRV").Top(), scale->TickLine(13).Y1() + 30);
    // A caption is the number, a space and the unit; with no unit the space remains.
    EXPECT_EQ(scale->Label("lblURV").Caption(), "100 ");
    EXPECT_EQ(scale->Label("lblLRV").Caption(), "0 ");

    // Half way: with 225-twip labels the marker lies at 2344 twips.
    scale->SetActualValue(50);
    const platform::Twips top = scale->TickLine(0).Y1();
    const platform::Twips bottom = scale->TickLine(13).Y1();
    EXPECT_EQ(scale->ValueLine().Y1(), bottom - 0.5f * (bottom - top));
    EXPECT_EQ(scale->ValueLine().X1(), 0);
    // The marker is twice as long as a tick, and its label begins where it ends.
    EXPECT_EQ(scale->ValueLine().X2(), 450);
    EXPECT_EQ(scale->Label("lblValue").Left(), 450);
}

TEST_F(Scale, EndTicksAreRedThenThickBlackThenThin)
{
    // With 0 there are four ticks, all thick: two red ends and two black neighbours. With 3 there
    // are seven, so ticks 2 to 4 are the thin ones.
    for (int16_t number : {0, 3}) {
        SCOPED_TRACE("TickNumber " + std::to_string(number));
        scale->SetTickNumber(number);
        const int n = number + 4;
        EXPECT_EQ(int(Visible().size()), n);
        for (int i = 0; i < n; ++i) {
            const bool end = i == 0 || i == n - 1;
            const bool thick = end || i == 1 || i == n - 2;
            EXPECT_EQ(scale->TickLine(i).BorderColor(), end ? kRed : platform::vbBlack) << i;
            EXPECT_EQ(scale->TickLine(i).BorderWidth(), thick ? 2 : 1) << i;
        }
    }
}

TEST_F(Scale, TickLinesFollowTheNumberOneSpareLineStaysHidden)
{
    scale->SetTickNumber(6);
    EXPECT_EQ(scale->TickLineCount(), 10);
    // Ten ticks use the indexes 0 to 9, so no line is left at 10 after the number went down.
    EXPECT_EQ(scale->Controls().Find("TickLines", 10), nullptr);
    scale->SetTickNumber(12);
    // Sixteen ticks and one hidden spare: growing leaves an element at index 16 that is loaded but
    // not shown.
    EXPECT_EQ(scale->Controls().Array("TickLines").size(), 17u);
    EXPECT_FALSE(scale->TickLine(16).Visible());
    EXPECT_TRUE(scale->TickLine(15).Visible());
    EXPECT_THROW(scale->SetTickNumber(-1), platform::VbError);
    // The refused number leaves the sixteen ticks as they were.
    EXPECT_EQ(scale->TickLineCount(), 16);
}

TEST_F(Scale, ValuesOutsideTheRangeSitOnTheNearerEndInRed)
{
    struct Case {
        float low, high, value;
        int tick;  // -1: between the ends
        bool red;
    };
    // Vertical: the high value at the top (tick 0), the low one at the bottom (tick 13).
    const Case cases[] = {{0, 100, 150, 0, true}, {0, 100, -5, 13, true},  {0, 100, 100, 0, false},
                          {0, 100, 0, 13, false}, {100, 0, 25, -1, false}, {100, 0, 120, 13, true},
                          {100, 0, -20, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high) + " value " +
                     std::to_string(c.value));
        // Between the fourth and fifth rows the low end becomes 100 while the high end is still
        // 100. The range setters must take this empty range quietly; the value comes last because
        // setting it on an empty range throws.
        scale->SetLowRange(c.low);
        scale->SetHighRange(c.high);
        scale->SetActualValue(c.value);
        const float y = scale->ValueLine().Y1();
        // In a reversed range the ends keep their places: with 100 at the bottom and 0 at the top,
        // 120 lies beyond the low end and goes to tick 13.
        if (c.tick >= 0)
            EXPECT_EQ(y, scale->TickLine(c.tick).Y1());
        else
            EXPECT_TRUE(y > scale->TickLine(0).Y1() && y < scale->TickLine(13).Y1());
        // A value exactly on an end, such as 100 in 0 to 100, still counts as inside and stays
        // black.
        EXPECT_EQ(scale->ValueLine().BorderColor(), c.red ? kRed : platform::vbBlack);
        EXPECT_EQ(scale->Label("lblValue").ForeColor(), c.red ? kRed : platform::vbBlack);
        // The text gives the value as set, even where the marker is held at an end.
        EXPECT_EQ(scale->Label("lblValue").Caption(), " " + platform::CStr(platform::Variant(c.value)) + " ");
    }
}

TEST_F(Scale, HorizontalPutsTheLowEndLeftUnderItsLabel)
{
    scale->platform::UserControl::Move(0, 0, 4500, 900);
    scale->SetOrientation(1);
    scale->SetActualValue(25);
    const platform::Line& first = scale->TickLine(0);
    const platform::Line& last = scale->TickLine(13);
    EXPECT_EQ(scale->Label("lblLRV").Left(), 0);
    // The first tick stands under the middle of the low label; the half width is cut to whole
    // twips.
    EXPECT_EQ(first.X1(), int(scale->Label("lblLRV").Width()) / 2);
    EXPECT_EQ(first.Y1(), scale->Label("lblLRV").Height());
    EXPECT_EQ(first.Y2(), first.Y1() + 225);
    EXPECT_GT(last.X1(), first.X1());
    EXPECT_EQ(scale->Label("lblURV").Left(), last.X1() - int(scale->Label("lblURV").Width()) / 2);
    // 25 in a range of 0 to 100 is a quarter of the way from the first tick to the last.
    EXPECT_FLOAT_EQ(scale->ValueLine().X1(), 0.25f * (last.X1() - first.X1()) + first.X1());
    EXPECT_EQ(scale->ValueLine().Y2(), first.Y2() + 225);
}

TEST_F(Scale, TheUnitShowsAtTheNextRedrawOnly)
{
    scale->SetUnit("l/s");
    EXPECT_EQ(scale->Label("lblURV").Caption(), "100 ");
    // The getter is called for its side effect: it redraws the scale, and that brings the unit
    // into the captions.
    scale->TickNumber();
    EXPECT_EQ(scale->Label("lblURV").Caption(), "100 l/s");
    EXPECT_EQ(scale->Label("lblLRV").Caption(), "0 l/s");
    EXPECT_EQ(scale->Label("lblValue").Caption(), " 0 l/s");
}

TEST_F(Scale, AnEmptyRangeRefusesTheValueAfterShowingItsText)
{
    scale->SetActualValue(40);
    const float y = scale->ValueLine().Y1();
    // Low and high are now both 0, so no position can be worked out and the marker keeps the place
    // it had for 40.
    scale->SetHighRange(0);  // a full redraw stops quietly before the marker
    EXPECT_EQ(scale->ValueLine().Y1(), y);
    EXPECT_THROW(scale->SetActualValue(60), platform::VbError);
    // The label is written before the position is computed, so it already says 60 although the
    // call threw.
    EXPECT_EQ(scale->Label("lblValue").Caption(), " 60 ");
    EXPECT_EQ(scale->ValueLine().Y1(), y);
}

TEST_F(Scale, StoredPropertiesReadWithoutDrawingAndLeaveOutDefaults)
{
    platform::PropertyBag bag;
    scale->Save(bag);
    EXPECT_TRUE(bag.Empty());
    scale->SetLowRange(-10);
    scale->SetTickNumber(4);
    scale->SetUnit("m/s");
    scale->Save(bag);
    // The names come in the order in which the control saves them: TickNumber is first although
    // LowRange was set before it.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"TickNumber", "LowRange", "Unit"}));
    // Get gives a null pointer unless the stored value is a float, so this checks the type and not
    // the number.
    EXPECT_EQ(bag.ReadProperty("LowRange").Get<float>() != nullptr, true);
}

TEST_F(Scale, PicturesForAPerson)
{
    // Nothing is asserted here; the test writes images to look at.
    scale->SetUnit("m/s");
    scale->SetLowRange(0);
    scale->SetHighRange(10);
    scale->SetActualValue(6.5f);
    scale->SetTickNumber(8);
    scale->platform::UserControl::Move(0, 0, 1500, 4695);
    SavePicture(scale->Widget(), "scale_vertical.png");
    scale->platform::UserControl::Move(0, 0, 5400, 900);
    scale->SetOrientation(1);
    // 12 is above the high end of 10, so this picture shows the marker out of range.
    scale->SetActualValue(12);
    SavePicture(scale->Widget(), "scale_horizontal.png");
    SavePicture(scale->Widget(), "scale_horizontal@2x.png", 2.0);
}

}  // namespace
}  // namespace tolvane::widgettest
