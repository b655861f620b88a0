// Measured value of pulse outputs A, B and D: volume (21) or mass (22) decides which pulse value and
// low-flow elements are shown. The two units per pulse are shared by the three outputs, so they are
// chosen from all of them (PulseUnitChoice).
#include <array>

#include "tolvane/rules/PulseUnitChoice.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";

// Volume and mass element of the pulse value, the low-flow threshold and the low-flow hysteresis.
struct PulseRule {
    std::string_view Trigger;
    std::array<std::string_view, 6> VolumeMassPairs;
    bool FollowsPhaseShiftB;
};

const PulseRule kPulses[] = {
    {"p42273_32_messwert_puls_a/p42273_32_messwert_puls_a",
     {"s42455_32_puls_a_pulswertigkeit_volumen/p42295_32_puls_a_pulsgewicht_volumen",
      "s42456_32_puls_a_pulswertigkeit_masse/p42296_32_puls_a_pulsgewicht_masse",
      "s42457_32_puls_a_scheichmenge_volumen/p42387_32_puls_a_smu_schwellw_volumen",
      "s42458_32_puls_a_schleichmenge_masse/p42388_32_puls_a_smu_schwellw_masse",
      "s42457_32_puls_a_scheichmenge_volumen/p42389_32_puls_a_smu_hysterese_volumen",
      "s42458_32_puls_a_schleichmenge_masse/p42390_32_puls_a_smu_hysterese_masse"},
     false},
    {"p42397_32_messwert_puls_b/p42397_32_messwert_puls_b",
     {"s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
      "s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse",
      "s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
      "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse",
      "s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen",
      "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse"},
     true},
    {"p42272_32_messwert_puls_d/p42272_32_messwert_puls_d",
     {"s42431_32_puls_d_pulswertigkeit_volumen/p42293_32_puls_d_pulsgewicht_volumen",
      "s42432_32_puls_d_pulswertigkeit_masse/p42294_32_puls_d_pulsgewicht_masse",
      "s42433_32_puls_d_scheichmenge_volumen/p42275_32_puls_d_smu_schwellw_volumen",
      "s42434_32_puls_d_schleichmenge_masse/p42276_32_puls_d_smu_schwellw_masse",
      "s42433_32_puls_d_scheichmenge_volumen/p42277_32_puls_d_smu_hysterese_volumen",
      "s42434_32_puls_d_schleichmenge_masse/p42278_32_puls_d_smu_hysterese_masse"},
     false},
};

// The units first, then the output's own pairs, volume before mass.
void RunPulse(const RuleRun& run, std::size_t row)
{
    const PulseRule& rule = kPulses[row];
    const TagList pairs(rule.VolumeMassPairs.begin(), rule.VolumeMassPairs.end());
    if (rule.FollowsPhaseShiftB && !ValueEquals(run.ValueOf(kPhaseShiftB), 0)) {
        ChoosePulseUnits(run.Parameters());
        run.SetValidity(pairs, false);
        return;
    }
    const platform::Variant value = run.Value();
    bool volume;
    if (ValueEquals(value, 21)) {
        volume = true;
    } else if (ValueEquals(value, 22)) {
        volume = false;
    } else {
        return;
    }
    ChoosePulseUnits(run.Parameters());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const bool isVolume = i % 2 == 0;
        run.SetValidity(pairs[i], isVolume == volume);
    }
}

}  // namespace

const RuleBlockList& PulseMeasuredValueRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kPulses, &RunPulse);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
