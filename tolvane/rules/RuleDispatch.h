#pragma once
// The trigger tags of every rule block. Tags compare exactly (case-sensitive, whole tag); each tag
// belongs to one block.
#include <string_view>
#include <vector>

#include "tolvane/rules/RuleBlock.h"

namespace tolvane::VeltrumDataModel_2 {

// The block of that trigger tag, or nullptr.
const RuleBlock* FindRuleBlock(std::string_view tag);
// Every block entry of every family, in family order.
const std::vector<RuleBlock>& AllRuleBlocks();

}  // namespace tolvane::VeltrumDataModel_2
