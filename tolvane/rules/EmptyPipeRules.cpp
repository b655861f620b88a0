// Empty-pipe detection: by conductivity, by a third electrode (which needs the electrodes for it), by
// noise measurement, and its switch-over option.
#include "tolvane/rules/CaseBlock.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kConductivityLimit = "s43120_32_grenzwert_leerlauf/p33183_32_la_acdiff_grenzwert";
constexpr std::string_view kObserveConductivity = "TC_conductivity/observe_conductivity";
// Used twice: as a trigger in kCases, and read by RunThirdElectrode when the detection is switched
// on.
constexpr std::string_view kElectrodeCount =
    "p33127_32_auswahl_elektrodenanzahl/p33127_32_auswahl_elektrodenanzahl";
constexpr std::string_view kThirdElectrodeOn = "p33177_32_la_3e_ein/p33177_32_la_3e_ein";
constexpr std::string_view kThirdElectrodeLimit = "s43121_32_grenzwert_vollrohr/p33189_32_la_3e_grenzwert";
constexpr std::string_view kNoiseLimit = "s43122_32_grenzwert_rauschen/p33195_32_la_rauschm_grenzwert";
constexpr std::string_view kNoiseLevel = "p1091_12_rauschpegel/p1091_12_rauschpegel";
constexpr std::string_view kSwitchOverLimit = "p33192_32_la_fsumsch_grenzwert/p33192_32_la_fsumsch_grenzwert";
constexpr std::string_view kSwitchOverSignal = "p1088_12_la_fsumschsign/p1088_12_la_fsumschsign";

// Each row names a trigger, then groups of its values with the validity the elements get for them.
// For the first trigger, value 1 shows the observation but hides the limit, while 2, 3 and 4 show
// both.
const CaseBlock kCases[] = {
    {"p33175_32_leitfaehigkeit_la_ein/p33175_32_leitfaehigkeit_la_ein",
     {{{0}, {{kConductivityLimit, false}, {kObserveConductivity, false}}},
      {{1}, {{kConductivityLimit, false}, {kObserveConductivity, true}}},
      {{2, 3, 4}, {{kConductivityLimit, true}, {kObserveConductivity, true}}}}},
    {kElectrodeCount, {{{0}, {{kThirdElectrodeOn, false}}}, {{1, 2}, {{kThirdElectrodeOn, true}}}}},
    {"p33179_32_rauschmessung_ein/p33179_32_rauschmessung_ein",
     {{{0}, {{kNoiseLimit, false}, {kNoiseLevel, false}}},
      {{1}, {{kNoiseLimit, true}, {kNoiseLevel, true}}}}},
    {"p33178_32_la_fsvumsch_ein/p33178_32_la_fsvumsch_ein",
     {{{0}, {{kSwitchOverLimit, false}, {kSwitchOverSignal, false}}},
      {{1}, {{kSwitchOverLimit, true}, {kSwitchOverSignal, true}}}}},
};

// The row is the position in kCases, so BlocksOf must be given this same table.
void RunCase(const RuleRun& run, std::size_t row)
{
    RunCaseBlock(run, kCases[row]);
}

// The third electrode's limit needs both the detection switched on and an electrode count of 1 or 2.
void RunThirdElectrode(const RuleRun& run, std::size_t)
{
    const platform::Variant value = run.Value();
    // Switched off hides the limit without looking at the electrode count; a value other than 0 or
    // 1 changes nothing.
    if (ValueEquals(value, 0)) {
        run.SetValidity(kThirdElectrodeLimit, false);
    } else if (ValueEquals(value, 1)) {
        // With the detection on, count 0 hides the limit and count 2 shows it; a count outside 0
        // to 2 leaves its validity as it was.
        const platform::Variant electrodes = run.ValueOf(kElectrodeCount);
        if (ValueEquals(electrodes, 0)) {
            run.SetValidity(kThirdElectrodeLimit, false);
        } else if (ValueIn(electrodes, {1, 2})) {
            run.SetValidity(kThirdElectrodeLimit, true);
        }
    }
}

RuleBlockList MakeBlocks()
{
    RuleBlockList blocks = BlocksOf(kCases, &RunCase);
    // This block stands outside the table because it depends on two elements, while a table row is
    // keyed by the value of its trigger alone. RunThirdElectrode does not use the row number 0.
    blocks.push_back({kThirdElectrodeOn, &RunThirdElectrode, 0});
    return blocks;
}

}  // namespace

const RuleBlockList& EmptyPipeRuleBlocks()
{
    static const RuleBlockList blocks = MakeBlocks();
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
