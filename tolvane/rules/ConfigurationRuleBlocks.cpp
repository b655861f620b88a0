/*
 * Joins the rule-block families of the configuration into one list on the first call and hands out
 * that same list afterwards.
 */
#include "tolvane/rules/ConfigurationRuleBlocks.h"

namespace tolvane::VeltrumDataModel_2 {

const RuleBlockList& ConfigurationRuleBlocks()
{
    static const RuleBlockList blocks = [] {
        // The order here becomes the order of the joined list; a family that is not entered here
        // is not part of it.
        const RuleBlockList* families[] = {
            &GraphicScalingRuleBlocks(),
            &OrderCodePositionRuleBlocks(),
            &StatusByteRuleBlocks(),
            &BackupFunctionRuleBlocks(),
            &HardwarePlatformRuleBlocks(),
            &ServiceAccessRuleBlocks(),
            &DisplayMeasuredValueRuleBlocks(),
            &DisplayLayoutRuleBlocks(),
            &DisplayLine2ObjectRuleBlocks(),
            &UnitElementRuleBlocks(),
            &UserUnitRuleBlocks(),
        };
        RuleBlockList all;
        for (const RuleBlockList* family : families) all.insert(all.end(), family->begin(), family->end());
        return all;
    }();
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
