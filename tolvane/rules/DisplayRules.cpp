// Display blocks: the measured-value object chooses its range pair, the layout its line elements, and
// a line-2 object whether the line-2 format applies.
#include "platform/core/VbConv.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/DisplayLines.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

struct DisplayTrigger {
    std::string_view Trigger;
    int Display;
};

constexpr DisplayTrigger kMeasuredValue[] = {
    {"p42300_32_display_1_v_objektnummer/p42300_32_display_1_v_objektnummer", 1},
    {"p42350_32_display_2_v_objektnummer/p42350_32_display_2_v_objektnummer", 2},
};

constexpr DisplayTrigger kLayout[] = {
    {"p42325_32_display_1_darstellung/p42325_32_display_1_darstellung", 1},
    {"p42375_32_display_2_darstellung/p42375_32_display_2_darstellung", 2},
};

// Not indexed by row like the two tables above: the blocks built from it carry Display - 1 as
// their row.
constexpr DisplayTrigger kLine2Object[] = {
    {"p42745_32_display_1b_objekt_l2/p42745_32_display_1b_objekt_l2", 1},
    {"p42329_32_display_1_objekt_l2/p42329_32_display_1_objekt_l2", 1},
    {"p42850_32_display_1f_objekt_l2/p42850_32_display_1f_objekt_l2", 1},
    {"p42747_32_display_2b_objekt_l2/p42747_32_display_2b_objekt_l2", 2},
    {"p42379_32_display_2_objekt_l2/p42379_32_display_2_objekt_l2", 2},
    {"p23024_32_ui16_displayailine2/p23024_32_ui16_displayailine2", 2},
};

constexpr int16_t kFirstMeasuredValueObject = 20;

// Hides all twelve range elements before showing one pair, so the pair of the previous object
// cannot stay. Value 22 matches at i = 2 and shows LowerRanges[2] and UpperRanges[2]; a value
// outside 20 to 25 leaves them all hidden.
void RunMeasuredValue(const RuleRun& run, std::size_t row)
{
    const DisplayElements& d = DisplayOf(kMeasuredValue[row].Display);
    for (std::string_view tag : d.LowerRanges) run.SetValidity(tag, false);
    for (std::string_view tag : d.UpperRanges) run.SetValidity(tag, false);
    for (size_t i = 0; i < d.LowerRanges.size(); ++i) {
        if (!ValueEquals(run.Value(), static_cast<int16_t>(kFirstMeasuredValueObject + i))) continue;
        run.SetValidity(d.LowerRanges[i], true);
        run.SetValidity(d.UpperRanges[i], true);
        return;
    }
}

void RunLayout(const RuleRun& run, std::size_t row)
{
    const int display = kLayout[row].Display;
    const DisplayElements& d = DisplayOf(display);
    for (std::string_view tag : LineElements(d)) run.SetValidity(tag, false);
    for (int16_t layout : {1, 2, 3}) {
        if (!ValueEquals(run.Value(), layout)) continue;
        run.SetValidity(d.Line1Formats[layout - 1], true);
        // Has to follow the line-1 format, since FixedThreeLines may replace the format just shown
        // with the three-line one.
        UpdateDisplayLines(run, display, static_cast<uint8_t>(layout));
        return;
    }
}

// The layout is read from its own element, because the value of this run is that of the line-2
// object.
void RunLine2Object(const RuleRun& run, std::size_t row)
{
    const int display = static_cast<int>(row) + 1;
    UpdateDisplayLines(run, display, platform::CByte(run.ValueOf(DisplayOf(display).Layout)));
}

}  // namespace

const RuleBlockList& DisplayMeasuredValueRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kMeasuredValue, &RunMeasuredValue);
    return blocks;
}

const RuleBlockList& DisplayLayoutRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kLayout, &RunLayout);
    return blocks;
}

// The three line-2 objects of a display form one block: all three tags run the same row.
const RuleBlockList& DisplayLine2ObjectRuleBlocks()
{
    // Built on the first call and then kept. p23024, for instance, has Display 2 and gets row 1,
    // which RunLine2Object turns back into 2.
    static const RuleBlockList blocks = [] {
        RuleBlockList list;
        for (const DisplayTrigger& t : kLine2Object)
            list.push_back({t.Trigger, &RunLine2Object, static_cast<std::size_t>(t.Display - 1)});
        return list;
    }();
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
