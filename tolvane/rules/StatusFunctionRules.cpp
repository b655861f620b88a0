// Functions of status outputs A to D: the simulation element of a fitted status output, and the source
// choices of an output that follows another slot (functions 9, 10, 11).
#include <array>

#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/SourceChoice.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// One row per status output. The position in Follows is the function minus 9, so the three slots
// must stand in the order of functions 9, 10 and 11.
struct StatusFunctionRule {
    std::string_view Trigger;
    std::string_view Simulation;
    IoSlot Slot;
    std::array<IoSlot, 3> Follows;  // slots followed by functions 9, 10, 11
};

// No row lists its own slot under Follows, which keeps SelectSourceChoice's rule that X and Y
// differ.
const StatusFunctionRule kFunctions[] = {
    {"p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a",
     "simulation_status_a",
     IoSlot::A,
     {IoSlot::B, IoSlot::C, IoSlot::D}},
    {"p42500_32_funktion_statusausgang_b/p42500_32_funktion_statusausgang_b",
     "simulation_status_b",
     IoSlot::B,
     {IoSlot::A, IoSlot::C, IoSlot::D}},
    {"p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c",
     "simulation_status_c",
     IoSlot::C,
     {IoSlot::A, IoSlot::B, IoSlot::D}},
    {"p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d",
     "simulation_status_d",
     IoSlot::D,
     {IoSlot::A, IoSlot::B, IoSlot::C}},
};

// Functions other than 1 to 12 fall through the loop without a match and leave the source choices
// as they stand.
void RunStatusFunction(const RuleRun& run, std::size_t row)
{
    const StatusFunctionRule& rule = kFunctions[row];
    const bool fitted = ValueEquals(run.ValueOf(HardwareTag(rule.Slot)), hwStatusOutput);
    // Shown before the function is looked at; function 1 then hides it again, so this line must
    // stay ahead of that branch. An output that is not fitted keeps the element's state.
    if (fitted) run.SetValidity(rule.Simulation, true);

    const platform::Variant function = run.Value();
    if (ValueEquals(function, 1)) {
        if (fitted) run.SetValidity(rule.Simulation, false);
        ClearSourceChoices(run.Parameters(), rule.Slot);
    } else if (ValueIn(function, {2, 3, 4, 5, 6, 7, 8, 12})) {
        ClearSourceChoices(run.Parameters(), rule.Slot);
    } else {
        // Function 10 on output B matches at i = 1, and Follows[1] of that row is slot C, whose
        // hardware element then decides the choice shown.
        for (std::size_t i = 0; i < rule.Follows.size(); ++i) {
            if (!ValueEquals(function, static_cast<int16_t>(9 + i))) continue;
            const IoSlot followed = rule.Follows[i];
            SelectSourceChoice(run.Parameters(), rule.Slot, followed, *run.Item(HardwareTag(followed)));
            return;
        }
    }
}

}  // namespace

const RuleBlockList& StatusFunctionRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kFunctions, &RunStatusFunction);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
