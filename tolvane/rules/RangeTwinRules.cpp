// Members that exist in a non-HART and in a HART range structure: each copy follows the other. The copy
// back finds equal values and stops.
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// BlocksOf reads the field by the name Trigger, so that name must stay; Twin is the element
// written to.
struct TwinRule {
    std::string_view Trigger;
    std::string_view Twin;
};

// Every pair takes two rows, one for each direction, and a new pair needs both. A trigger may
// appear in one row only, or building the dispatch index throws.
const TwinRule kTwins[] = {
    {"s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom",
     "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom"},
    {"s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom",
     "s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom"},
    {"s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom",
     "s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom"},
    {"s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom",
     "s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom"},
    {"s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom",
     "s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom"},
    {"s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom",
     "s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom"},
    {"s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom",
     "s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom"},
    {"s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom",
     "s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom"},
};

// If the trigger holds 20 and its twin 4, the twin gets 20 and is announced; the opposite row then
// compares 20 with 20 and writes nothing. MirrorValue would not do here, since it writes and
// announces without comparing and the two rows would call each other without end.
void RunTwin(const RuleRun& run, std::size_t row)
{
    run.MirrorValueIfDifferent(kTwins[row].Twin);
}

}  // namespace

const RuleBlockList& RangeTwinRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kTwins, &RunTwin);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
