// The four sensor pages: the signal chain with the page's own block highlighted, the two bars with
// the orientation area, and the nominal size as a value or from the table on one row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "paramix/ctlParamSite.h"
#include "runtime/GUIManager.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/ElementCollection.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pages/setup/SetupPageSupport.h"
#include "tolvane/widgets/ctlOrientationArea.h"

namespace pagetest {
namespace {

using tolvane::ctlOrientationArea;

struct ChainCase {
    const char* progId;
    // Index into both block tables; kHighlighted has four entries, so it must lie in 0 to 3.
    int highlighted;  // the one block drawn highlighted
    // This differs between the pages, and the expected place of the orientation area is derived
    // from it.
    platform::Twips lowerBarTop;
};

// The chain: sensor, calibration, filter, self test, selection, filter, scaling, self test, current output A.
constexpr tolvane::OrientationAreaBlockImage kNormalChain[] = {
    tolvane::oabim_Sensor_N,   tolvane::oabim_Calib_N,     tolvane::oabim_Filter_N,
    tolvane::oabim_Selftest_N, tolvane::oabim_Selection_N, tolvane::oabim_Filter_N,
    tolvane::oabim_Scaling_N,  tolvane::oabim_Selftest_N,  tolvane::oabim_Current_Out_A_N};
// Holds the highlighted forms of the first four blocks of the chain, at the same indices as
// kNormalChain.
constexpr tolvane::OrientationAreaBlockImage kHighlighted[] = {
    tolvane::oabim_Sensor_H, tolvane::oabim_Calib_H, tolvane::oabim_Filter_H, tolvane::oabim_Selftest_H};

class SensorPages : public SessionTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SensorPages, DrawTheChainWithTheirOwnBlockHighlightedInTheLowerBar)
{
    RegisteredPage p(GetParam().progId);
    ASSERT_TRUE(p.Init());
    auto& area = dynamic_cast<ctlOrientationArea&>(*p.page->OrientationArea());
    for (int i = 0; i < ctlOrientationArea::kBlocks; ++i) {
        // The own block is tested first, then the nine chain blocks, then the empty rest. For
        // Tolvane.kalibrierung, highlighted is 1: block 0 is Sensor_N, block 1 Calib_H, blocks 2
        // to 8 are normal and those from 9 on are None. The order also keeps both tables from
        // being read past their ends.
        const auto expected = i == GetParam().highlighted ? kHighlighted[i]
                              : i < 9                     ? kNormalChain[i]
                                                          : tolvane::oabim_None;
        EXPECT_EQ(area.BlockValue(i), expected) << i;
    }
    const auto bars = p.page->Controls().Array("Shape");
    // The count is asserted because bars[0] and bars[1] are used next.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1]->Top(), GetParam().lowerBarTop);
    // The area sits inside the lower bar with a margin of 150 twips above and below, hence 150
    // here and 300 on the height. With the bar at 6930 the area starts at 7080.
    EXPECT_EQ(area.Top(), GetParam().lowerBarTop + 150);
    EXPECT_EQ(bars[1]->Height(), area.Height() + 300);
    // The bars reach 10 twips past the visible width of the page.
    EXPECT_EQ(bars[0]->Width(), p.page->ScaleWidth() + 10);

    auto link = std::dynamic_pointer_cast<tolvane::clsParamLink>(
        p.page->Site().GetParamLink(*p.page->Controls().Array("ctlParameter").front()));
    ASSERT_NE(link, nullptr);
    // The first row's link stands for the page here; the HART page's link expects the offline
    // order instead.
    EXPECT_TRUE(link->bOnlineMode) << "the sensor pages set up in the online order";
}

INSTANTIATE_TEST_SUITE_P(Chain, SensorPages,
                         ::testing::Values(ChainCase{"Tolvane.information", 0, 6930},
                                           ChainCase{"Tolvane.kalibrierung", 1, 6570},
                                           ChainCase{"Tolvane.filter_prozesseingang", 2, 6570},
                                           ChainCase{"Tolvane.selbsttest", 3, 6930}));

constexpr const char* kNominalSizeInput =
    "p33018_32_auswahl_nennweiteneingabe/p33018_32_auswahl_nennweiteneingabe";

class Kalibrierung : public SessionTest {};

TEST_F(Kalibrierung, ShowsTheNominalSizeInTheFormSelectedOnOneRow)
{
    RegisteredPage p("Tolvane.kalibrierung");
    ASSERT_TRUE(p.Init());
    const auto input = Session().Element(kNominalSizeInput);
    const platform::Variant before = input->TransientValue;
    paramix::ctlParameter& value = p.Row(1);
    paramix::ctlParameter& table = p.Row(0);
    // Checked before any selection is changed, so the shared place comes from opening the page and
    // not from a switch.
    EXPECT_EQ(table.Top(), 360) << "the table row takes the place of the value row";
    EXPECT_EQ(value.Top(), 360);

    // Going back to 1 shows that the switch works in both directions and that the hidden row
    // returns to the same place.
    for (int selection : {1, 2, 1}) {
        ChangeElement(kNominalSizeInput, platform::Variant(static_cast<int16_t>(selection)));
        EXPECT_EQ(value.Visible(), selection == 1) << selection;
        EXPECT_EQ(table.Visible(), selection == 2) << selection;
        EXPECT_EQ(table.Top(), 360);
    }
    p.page->Move(0, 0, 8000, 8000);
    EXPECT_EQ(table.Top(), 360) << "the layout moves bars and the area only";
    // Given back through the change rules, so the row visibility follows the restored selection
    // too.
    ChangeElement(kNominalSizeInput, before);
}

TEST_F(Kalibrierung, ListsBothNominalSizesFirstAmongItsDisplayedParameters)
{
    RegisteredPage p("Tolvane.kalibrierung");
    ASSERT_TRUE(p.Init());
    tolvane::ElementCollection shown;
    p.page->GetDisplayedParameters(shown);
    // Two nominal sizes and at least one further parameter; the check also guards the two Item
    // calls below.
    ASSERT_GE(shown.Count(), 3);
    std::set<std::string> firstTwo;
    // Item counts from 1. The names go into a set because the order of the two between themselves
    // does not matter.
    for (int i = 1; i <= 2; ++i) firstTwo.insert(shown.Item(i)->GetName());
    EXPECT_EQ(firstTwo, (std::set<std::string>{
                            "p33017_32_nennweite/p33017_32_nennweite",
                            "p33019_32_nennweite_tabelleneingabe/p33019_32_nennweite_tabelleneingabe"}))
        << "whichever of the two rows is hidden";
}

}  // namespace
}  // namespace pagetest
