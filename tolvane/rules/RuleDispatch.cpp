/*
 * Joins the entries of the rule-block families into one vector and finds a block by its trigger
 * tag through a hash index over that vector. Both are built on first use, the vector before the
 * index, because FindRuleBlock passes AllRuleBlocks to IndexBlocks. The index points into the
 * vector, which therefore must not change once it is built.
 */
#include "tolvane/rules/RuleDispatch.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleBlocks.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

std::vector<RuleBlock> CollectBlocks()
{
    const RuleBlockList* families[] = {
        &TerminalRuleBlocks(),
        &HartModeRuleBlocks(),
        &RangeTwinRuleBlocks(),
        &CurrentOutputControlRuleBlocks(),
        &PulseSignalFormRuleBlocks(),
        &PulseMeasuredValueRuleBlocks(),
        &StatusFunctionRuleBlocks(),
        &HardwareSlotRuleBlocks(),
        &HardwareDetectionRuleBlocks(),
        &PulsePhaseShiftRuleBlocks(),
        &PulseSynchronisationRuleBlocks(),
        &CounterControlRuleBlocks(),
        &CounterMeasuredValueRuleBlocks(),
        &CounterSetValueRuleBlocks(),
        &SignalFilterRuleBlocks(),
        &SensorOptionRuleBlocks(),
        &EmptyPipeRuleBlocks(),
        &ConfigurationRuleBlocks(),
    };
    std::vector<RuleBlock> all;
    for (const RuleBlockList* family : families) all.insert(all.end(), family->begin(), family->end());
    return all;
}

// A tag in two blocks would make the dispatch depend on the order of the tables.
std::unordered_map<std::string_view, const RuleBlock*> IndexBlocks(const std::vector<RuleBlock>& blocks)
{
    // Keeps addresses of the caller's elements, so the vector passed in must outlive the index; a
    // temporary would leave dangling pointers.
    std::unordered_map<std::string_view, const RuleBlock*> index;
    for (const RuleBlock& block : blocks) {
        // For a repeated tag, emplace keeps the first entry and reports false. The exception
        // leaves the static index in FindRuleBlock unbuilt, so the next lookup tries again and
        // throws again.
        if (!index.emplace(block.Trigger, &block).second)
            throw std::logic_error("trigger tag in two rule blocks: " + std::string(block.Trigger));
    }
    return index;
}

}  // namespace

const std::vector<RuleBlock>& AllRuleBlocks()
{
    static const std::vector<RuleBlock> blocks = CollectBlocks();
    return blocks;
}

const RuleBlock* FindRuleBlock(std::string_view tag)
{
    static const auto index = IndexBlocks(AllRuleBlocks());
    const auto it = index.find(tag);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace tolvane::VeltrumDataModel_2
