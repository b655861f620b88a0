// Hardware elements of slots A to D: what the slot carries decides the observation, HART-variable,
// alias and simulation elements of the slot, the pulse settings of outputs B and D, and the source
// choices of the status outputs that follow the slot.
#include "platform/core/Variant.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/GraphSelectionLists.h"
#include "tolvane/rules/HardwareSlotRule.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/SourceChoice.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

using platform::Variant;

constexpr std::string_view kCommunicationSelect =
    "p43333_32_communication_select/p43333_32_communication_select";
constexpr std::string_view kCounter1Selection = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
constexpr std::string_view kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
constexpr std::string_view kSynchronisationD =
    "p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati";

// The tree refresh stands before the early return so that slot D, which has no observation
// element, gets it too. The comparison result is itself the validity, so a code other than current
// output hides the observation.
void ObservationAndTree(const RuleRun& run, const HardwareSlotRule& rule)
{
    run.RefreshNavigationTreeIfInitialized();
    if (rule.Observe.empty()) return;
    run.SetValidity(rule.Observe, ValueEquals(run.Value(), hwCurrentOutput));
}

// Copies into the aliases whatever the hardware code is, then hides the slot's HART elements.
// HartVariables only shows elements, so without this hiding the choice made for an earlier code
// would remain.
void CopyMeasuredValue(const RuleRun& run, const HardwareSlotRule& rule)
{
    for (std::string_view alias : rule.Aliases) run.CopyValue(rule.MeasuredValue, alias);
    run.SetValidity(rule.HiddenHartVariables, false);
}

// The display or io2 element of a code that the slot's alias cannot show: counter 1 decides.
void ShowIndirect(const RuleRun& run, const HartVariableRows& rows, bool byCounter1)
{
    if (!byCounter1) {
        run.SetValidity(rows.Display, true);
        return;
    }
    // Selection 1 takes the io2 element, 2 or 3 the display element; with another value both stay
    // hidden.
    const Variant z = run.ValueOf(kCounter1Selection);
    if (ValueEquals(z, 1)) {
        run.SetValidity(rows.Io2, true);
    } else if (ValueIn(z, {2, 3})) {
        run.SetValidity(rows.Display, true);
    }
}

// Shows at most one element. With communication selection 2 and counter 1 on 1, a pulse output is
// found in IndirectCodes and ends at Io2, while a frequency output goes to its alias without
// asking counter 1.
void ShowByCode(const RuleRun& run, const HartVariableRows& rows, bool byCounter1)
{
    const Variant h = run.Value();
    if (ValueIn(h, rows.IndirectCodes)) {
        ShowIndirect(run, rows, byCounter1);
    } else if (!rows.CurrentAlias.empty() && ValueEquals(h, hwCurrentOutput)) {
        run.SetValidity(rows.CurrentAlias, true);
    } else if (ValueEquals(h, hwFrequencyOutput)) {
        run.SetValidity(rows.FrequencyAlias, true);
    }
}

// Runs after CopyMeasuredValue has hidden the elements, so a communication selection other than 1
// or 2 leaves them hidden. Slot C has no rows and returns at once.
void HartVariables(const RuleRun& run, const HardwareSlotRule& rule)
{
    if (!rule.HartVariables) return;
    const HartVariableRows& rows = *rule.HartVariables;
    const Variant c = run.ValueOf(kCommunicationSelect);
    if (ValueEquals(c, 1)) {
        if (rows.Selection1ByCode) {
            ShowByCode(run, rows, false);
        } else {
            run.SetValidity(rows.ShownForSelection1, true);
        }
    } else if (ValueEquals(c, 2)) {
        ShowByCode(run, rows, true);
    }
}

// Slot B without a frequency or pulse output: the phase shift of B and the synchronisation of D go
// back to their initial values and the synchronisation is hidden.
const std::vector<int16_t> kWithoutPulseOutput = {hwNoModule, hwCurrentOutput, hwStatusOutput, hwLimitSwitch,
                                                  hwControlInput};

// Slot B alone has the flag set. A code in neither list changes nothing, and the validity of B's
// phase shift is not touched here.
void PulseOutputsBD(const RuleRun& run, const HardwareSlotRule& rule)
{
    if (!rule.PulseOutputsBD) return;
    const Variant h = run.Value();
    if (ValueIn(h, kWithoutPulseOutput)) {
        run.ResetToInitialValue(kPhaseShiftB);
        run.ResetToInitialValue(kSynchronisationD);
        run.SetValidity(kSynchronisationD, false);
    } else if (ValueIn(h, {hwFrequencyOutput, hwPulseOutput})) {
        run.SetValidity(kSynchronisationD, true);
    }
}

// A change of this slot matters to a status output on another slot when that output's function is
// the one listed for it. The hardware element has to exist, as the result of Item is dereferenced.
void Followers(const RuleRun& run, const HardwareSlotRule& rule)
{
    for (const StatusFollower& follower : rule.Followers) {
        if (ValueEquals(run.ValueOf(StatusFunctionTag(follower.Output)), follower.Function))
            SelectSourceChoice(run.Parameters(), follower.Output, rule.Slot,
                               *run.Item(HardwareTag(rule.Slot)));
    }
}

// The phase shift is that of B whichever slot runs, whereas the status function is that of the
// rule's own slot.
bool SimulationAllowed(const RuleRun& run, const HardwareSlotRule& rule, SimulationCondition condition)
{
    switch (condition) {
        case SimulationCondition::Always:
            return true;
        case SimulationCondition::PhaseShiftBIsZero:
            return ValueEquals(run.ValueOf(kPhaseShiftB), 0);
        case SimulationCondition::StatusFunctionIsNot1:
            return ValueDiffers(run.ValueOf(StatusFunctionTag(rule.Slot)), 1);
    }
    return false;
}

// At most one simulation ends up shown. The first row with the code settles it: a status output
// whose function is 1 stops there with all the slot's simulations hidden.
void Simulations(const RuleRun& run, const HardwareSlotRule& rule)
{
    for (const SimulationRow& sim : rule.Simulations) run.SetValidity(sim.Tag, false);
    const Variant h = run.Value();
    for (const SimulationRow& sim : rule.Simulations) {
        if (!ValueEquals(h, sim.Code)) continue;
        if (SimulationAllowed(run, rule, sim.Condition)) run.SetValidity(sim.Tag, true);
        return;
    }
}

// CopyMeasuredValue, which hides, must come before HartVariables, which shows. The row is the
// slot's position in HardwareSlotRules, 0 for A to 3 for D.
void RunHardwareSlot(const RuleRun& run, std::size_t row)
{
    const HardwareSlotRule& rule = HardwareSlotRules()[row];
    ObservationAndTree(run, rule);
    CopyMeasuredValue(run, rule);
    HartVariables(run, rule);
    PulseOutputsBD(run, rule);
    Followers(run, rule);
    Simulations(run, rule);
    if (rule.GraphSelection) VeltrumReadWriteIniFiles::SelectGraphSelectionLists(run.Context());
}

}  // namespace

const RuleBlockList& HardwareSlotRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(HardwareSlotRules(), &RunHardwareSlot);
    return blocks;
}

// Uses the same code list as PulseOutputsBD, so both agree on when the two elements are held. It
// needs no rule run, as it reads the hardware element's TransientValue directly.
std::string_view HardwareHoldingInitialValue(runtime::ParameterCollection& parameters, std::string_view tag)
{
    if (tag != kPhaseShiftB && tag != kSynchronisationD) return {};
    for (const HardwareSlotRule& rule : HardwareSlotRules())
        if (rule.PulseOutputsBD &&
            ValueIn(RuleElement(parameters, rule.Trigger)->TransientValue, kWithoutPulseOutput))
            return rule.Trigger;
    return {};
}

}  // namespace tolvane::VeltrumDataModel_2
