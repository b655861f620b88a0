// Sensor options: sensor-constant choice, settling time, linearity test and nominal-size entry.
#include "tolvane/rules/CaseBlock.h"
#include "tolvane/rules/RuleBlocks.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kSensorConstant = "p33129_32_geberkonstante/p33129_32_geberkonstante";
constexpr std::string_view kSensorConstantL = "p33130_32_geberkonstantel/p33130_32_geberkonstantel";
// Both a target of the first row in kOptions and the trigger of the third, so announcing it can
// bring the linearity test's own rule into play.
constexpr std::string_view kLinearityTestOn = "p33141_32_lintest_ein/p33141_32_lintest_ein";
constexpr std::string_view kSettlingTimeValue = "p33150_32_einschwingzeitwert/p33150_32_einschwingzeitwert";
constexpr std::string_view kLinearityTestValue = "p1081_12_lintestwert/p1081_12_lintestwert";
constexpr std::string_view kNominalSize = "p33017_32_nennweite/p33017_32_nennweite";
constexpr std::string_view kNominalSizeTable =
    "p33019_32_nennweite_tabelleneingabe/p33019_32_nennweite_tabelleneingabe";

// All cases of a row name the same tags, so a listed code settles every flag of its row whatever
// was shown before; a new case should do likewise. In the first row, code 0 enables both constants
// and the linearity test, 1 and 3 leave only the first constant, and 2 leaves only
// kSensorConstantL.
const CaseBlock kOptions[] = {
    {"p33139_32_auswahl_gk/p33139_32_auswahl_gk",
     {{{0}, {{kSensorConstant, true}, {kSensorConstantL, true}, {kLinearityTestOn, true}}},
      {{1, 3}, {{kSensorConstant, true}, {kSensorConstantL, false}, {kLinearityTestOn, false}}},
      {{2}, {{kSensorConstant, false}, {kSensorConstantL, true}, {kLinearityTestOn, false}}}}},
    {"p33098_32_einschwingzeit/p33098_32_einschwingzeit",
     {{{0}, {{kSettlingTimeValue, false}}}, {{1}, {{kSettlingTimeValue, true}}}}},
    {kLinearityTestOn, {{{0}, {{kLinearityTestValue, false}}}, {{1}, {{kLinearityTestValue, true}}}}},
    {"p33018_32_auswahl_nennweiteneingabe/p33018_32_auswahl_nennweiteneingabe",
     {{{1}, {{kNominalSize, true}, {kNominalSizeTable, false}}},
      {{2}, {{kNominalSize, false}, {kNominalSizeTable, true}}}}},
};

// The row number is the position BlocksOf counted in kOptions, so the procedure and the list below
// must use the same table.
void RunOption(const RuleRun& run, std::size_t row)
{
    RunCaseBlock(run, kOptions[row]);
}

}  // namespace

const RuleBlockList& SensorOptionRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kOptions, &RunOption);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
