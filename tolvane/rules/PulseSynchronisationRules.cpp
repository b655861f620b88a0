// Synchronisation of pulse output D: off (0) shows D's own pulse settings, 1 to 3 the rates of the
// phase-shifted operation.
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kTrigger =
    "p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati";
constexpr std::string_view kSignalForm =
    "p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform";
constexpr std::string_view kPulseLength =
    "p38826_32_pulsausgang_d_pulslaenge/p38826_32_pulsausgang_d_pulslaenge";
constexpr std::string_view kFullPulseRate =
    "p38833_32_frequenzausgang_d_100x_pulsrate/p38833_32_frequenzausgang_d_100x_pulsrate";
constexpr std::string_view kFullPulseRateShifted =
    "p38845_32_frequ_d_100x_pulsrate_phasenvers/p38845_32_frequ_d_100x_pulsrate_phasenvers";
constexpr std::string_view kMaxPulseRate =
    "p38843_32_pulsausgang_d_max__pulsrate/p38843_32_pulsausgang_d_max__pulsrate";
constexpr std::string_view kMaxPulseRateShifted =
    "p38844_32_puls_d_max__pulsrate_phasenversc/p38844_32_puls_d_max__pulsrate_phasenversc";

// All six elements are hidden first, so a branch only has to name what it shows. A value outside 0
// to 3, or Null, takes neither branch and leaves them all invalid.
void RunSynchronisation(const RuleRun& run, std::size_t)
{
    run.SetValidity(TagList{kSignalForm, kPulseLength, kFullPulseRate, kFullPulseRateShifted, kMaxPulseRate,
                            kMaxPulseRateShifted},
                    false);
    // Read after the hiding steps have cascaded, and held as a copy so that both tests below see
    // the same value.
    const platform::Variant value = run.Value();
    // Empty equals 0 in ValueEquals, so a trigger that holds no value yet counts as off.
    if (ValueEquals(value, 0)) {
        run.SetValidity(kSignalForm, true);
        // The pulse length depends on a second condition, read after the signal form was announced
        // and its own rules have run. With synchronisation 0 and signal form 2, four elements end
        // up valid; with another signal form, the pulse length stays hidden.
        if (ValueEquals(run.ValueOf(kSignalForm), 2)) run.SetValidity(kPulseLength, true);
        run.SetValidity(TagList{kFullPulseRate, kMaxPulseRate}, true);
    } else if (ValueIn(value, {1, 2, 3})) {
        run.SetValidity(TagList{kFullPulseRateShifted, kMaxPulseRateShifted}, true);
    }
}

}  // namespace

const RuleBlockList& PulseSynchronisationRuleBlocks()
{
    static const RuleBlockList blocks = SingleBlock(kTrigger, &RunSynchronisation);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
