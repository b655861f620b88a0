// The y-axis scaling values of the graphic apply only with scaling mode 0.
#include "tolvane/rules/CaseBlock.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kCentre = "s14404_32_skalierung_y/p_14401_32_skalierung_y_mittelwert";
constexpr std::string_view kRange = "s14404_32_skalierung_y/p_14402_32_skalierung_y_bereich";

// Centre and range get the same validity in each group: mode 0 turns both on, mode 1 turns both
// off.
const CaseBlock kScaling[] = {
    {"p14400_32_skalierungsmode_grafik/p14400_32_skalierungsmode_grafik",
     {{{0}, {{kCentre, true}, {kRange, true}}}, {{1}, {{kCentre, false}, {kRange, false}}}}},
};

// The row picks the entry of kScaling; with one entry it is 0.
void RunScaling(const RuleRun& run, std::size_t row)
{
    RunCaseBlock(run, kScaling[row]);
}

}  // namespace

const RuleBlockList& GraphicScalingRuleBlocks()
{
    // Created on the first call; later calls return the same list.
    static const RuleBlockList blocks = BlocksOf(kScaling, &RunScaling);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
