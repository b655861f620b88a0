// Phase shift of pulse output B: while it is on, output B works as the phase-shifted copy of output D
// and its own settings are hidden.
#include <array>

#include "tolvane/rules/PulseUnitChoice.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

using platform::Variant;

constexpr std::string_view kTrigger =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
constexpr std::string_view kSignalForm =
    "p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform";
constexpr std::string_view kPulseLength =
    "p38801_32_pulsausgang_b_pulslaenge/p38801_32_pulsausgang_b_pulslaenge";
constexpr std::string_view kFullPulseRate =
    "p38808_32_frequenzausgang_b_100x_pulsrate/p38808_32_frequenzausgang_b_100x_pulsrate";
constexpr std::string_view kTerminalB = "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b";
constexpr std::string_view kPulseMeasuredValueB = "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b";
constexpr std::string_view kHardwareB = "p42097_32_hardware_b/p42097_32_hardware_b";
constexpr std::string_view kSimulationFrequencyB = "simulation_frequency_b";
constexpr std::string_view kSimulationPulseB = "simulation_pulse_b";

// Range pairs of terminal B for the codes 20 to 25, lower-range value first.
const std::array<TagList, 6> kRangePairs = {{
    {"s42472_32_messbereich_b_durchflussgeschwin/p42223_32_0xxwert_geschwindigkeit_b",
     "s42472_32_messbereich_b_durchflussgeschwin/p42222_32_100xxwert_geschwindigkeit_b"},
    {"s42473_32_messbereich_b_volumendurchfluss/p42227_32_0xxwert_volumendurchfluss_b",
     "s42473_32_messbereich_b_volumendurchfluss/p42226_32_100xxwert_volumendurchfluss_b"},
    {"s42474_32_messbereich_b_massedurchfluss/p42231_32_0xxwert_massendurchfluss_b",
     "s42474_32_messbereich_b_massedurchfluss/p42230_32_100xxwert_massendurchfluss_b"},
    {"s42475_32_messbereich_b_spulentemperatur/p42235_32_0xxwert_spulentemperatur_b",
     "s42475_32_messbereich_b_spulentemperatur/p42234_32_100xxwert_spulentemperatur_b"},
    {"s42476_32_messbereich_b_leitfaehigkeit/p42239_32_0xxwert_leitfaehigkeit_b",
     "s42476_32_messbereich_b_leitfaehigkeit/p42238_32_100xxwert_leitfaehigkeit_b"},
    {"s42955_32_messbereich_diagnose_b/p42953_32_0xxwert_diagnose_b",
     "s42955_32_messbereich_diagnose_b/p42954_32_100xxwert_diagnose_b"},
}};

// Shown and hidden as a block, whatever values the elements hold. The last entry is the element
// that kPulseMeasuredValueB names, whose value then picks between the two lists below.
const TagList kOutputBSettings = {
    "p38716_32_stromausgang_b_ctrl_vorzeichen/p38716_32_stromausgang_b_ctrl_vorzeichen",
    "s42478_32_stromausgang_b_begrenzung/p38703_32_stromausgang_b_untere_grenze",
    "s42478_32_stromausgang_b_begrenzung/p38702_32_stromausgang_b_obere_grenze",
    "s42477_32_stromausgang_b_smu/p38705_32_stromausgang_b_smu_schwelle",
    "s42477_32_stromausgang_b_smu/p38706_32_stromausgang_b_smu_hysterese",
    "p38754_32_pulsausgang_b_zeitkonstante/p38754_32_pulsausgang_b_zeitkonstante",
    "p38818_32_pulsausgang_b_max__pulsrate/p38818_32_pulsausgang_b_max__pulsrate",
    "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b",
};

// Shown for pulse measured value 21. Together with kMassPulseValues it covers the same six tags as
// kPulseValuesHideOrder, so a tag added to either list belongs there too.
const TagList kVolumePulseValues = {
    "s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
    "s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
    "s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen",
};

const TagList kMassPulseValues = {
    "s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse",
    "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse",
    "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse",
};

// Hidden with the phase shift on, after the range pairs, the settings and the units.
const TagList kPulseValuesHideOrder = {
    "s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
    "s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse",
    "s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
    "s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen",
    "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse",
    "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse",
};

// Only the simulation that fits the hardware in slot B is touched: frequency for 2, pulse for 3.
// With any other hardware both simulation elements keep their state, in either direction.
void SimulationsOfHardwareB(const RuleRun& run, bool valid)
{
    const Variant h = run.ValueOf(kHardwareB);
    if (ValueEquals(h, 2)) {
        run.SetValidity(kSimulationFrequencyB, valid);
    } else if (ValueEquals(h, 3)) {
        run.SetValidity(kSimulationPulseB, valid);
    }
}

// Apart from the pulse length, this only shows elements and hides none. It relies on PhaseShiftOn
// having hidden all range pairs and pulse values before, and then brings back just those that fit
// the current values of output B.
void PhaseShiftOff(const RuleRun& run)
{
    run.SetValidity(kSignalForm, true);
    const Variant form = run.ValueOf(kSignalForm);
    // The pulse length follows the signal form instead of simply returning: hidden for 1 and 3,
    // shown for 2. Any other form leaves it as it is.
    if (ValueIn(form, {1, 3})) {
        run.SetValidity(kPulseLength, false);
    } else if (ValueEquals(form, 2)) {
        run.SetValidity(kPulseLength, true);
    }
    run.SetValidity(kFullPulseRate, true);
    run.SetValidity(kTerminalB, true);
    const Variant measured = run.ValueOf(kTerminalB);
    // The index gives the code: a measured value of 22 matches at i = 2 and shows the mass flow
    // pair. At most one pair can match, so the loop stops there; a value outside 20 to 25 shows
    // none.
    for (std::size_t i = 0; i < kRangePairs.size(); ++i) {
        if (ValueEquals(measured, static_cast<int16_t>(20 + i))) {
            run.SetValidity(kRangePairs[i], true);
            break;
        }
    }
    run.SetValidity(kOutputBSettings, true);
    // The units also serve the other pulse outputs, so they are chosen anew in both directions
    // rather than shown or hidden along with the settings of B.
    ChoosePulseUnits(run.Parameters());
    const Variant pulseMeasured = run.ValueOf(kPulseMeasuredValueB);
    // Only one of the two groups comes back. With a value other than 21 or 22, neither is shown.
    if (ValueEquals(pulseMeasured, 21)) {
        run.SetValidity(kVolumePulseValues, true);
    } else if (ValueEquals(pulseMeasured, 22)) {
        run.SetValidity(kMassPulseValues, true);
    }
    SimulationsOfHardwareB(run, true);
}

// Hides without asking for the current form or measured value, because any of the alternatives may
// be visible at this point. That is why all six range pairs and both the volume and the mass
// values are covered.
void PhaseShiftOn(const RuleRun& run)
{
    run.SetValidity(TagList{kSignalForm, kPulseLength, kFullPulseRate, kTerminalB}, false);
    for (const TagList& pair : kRangePairs) run.SetValidity(pair, false);
    run.SetValidity(kOutputBSettings, false);
    ChoosePulseUnits(run.Parameters());
    run.SetValidity(kPulseValuesHideOrder, false);
    SimulationsOfHardwareB(run, false);
}

// Acts on exactly 0 and 1; any other value changes nothing. The signal form rule, by contrast,
// treats every value except 0 as phase shift on.
void RunPhaseShift(const RuleRun& run, std::size_t)
{
    const Variant value = run.Value();
    if (ValueEquals(value, 0)) {
        PhaseShiftOff(run);
    } else if (ValueEquals(value, 1)) {
        PhaseShiftOn(run);
    }
}

}  // namespace

const RuleBlockList& PulsePhaseShiftRuleBlocks()
{
    // Registers a single block, with the phase shift element as its trigger, on the first call;
    // later calls return the same list.
    static const RuleBlockList blocks = SingleBlock(kTrigger, &RunPhaseShift);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
