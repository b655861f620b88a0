#pragma once
// Rule-block families of the device configuration: graphic scaling, order-code positions, status
// bytes, backup, hardware platform, service access, displays and units. The dispatch of
// ApplyParameterChangeRules walks them beside the families of RuleBlocks.h.
#include <string_view>

#include "tolvane/rules/RuleBlock.h"

namespace tolvane::VeltrumDataModel_2 {

const RuleBlockList& GraphicScalingRuleBlocks();
const RuleBlockList& OrderCodePositionRuleBlocks();
const RuleBlockList& StatusByteRuleBlocks();
const RuleBlockList& BackupFunctionRuleBlocks();
const RuleBlockList& HardwarePlatformRuleBlocks();
const RuleBlockList& ServiceAccessRuleBlocks();
const RuleBlockList& DisplayMeasuredValueRuleBlocks();
const RuleBlockList& DisplayLayoutRuleBlocks();
const RuleBlockList& DisplayLine2ObjectRuleBlocks();
const RuleBlockList& UnitElementRuleBlocks();
const RuleBlockList& UserUnitRuleBlocks();

// An element the order-code rule splits out of the data set's order code (the family match and the
// positions): its value follows the code, which is what the person gives.
bool SplitFromOrderCode(std::string_view name);

// All of the above, in this order.
const RuleBlockList& ConfigurationRuleBlocks();

}  // namespace tolvane::VeltrumDataModel_2
