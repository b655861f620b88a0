/*
 * Declares one accessor for each rule-block family, which CollectBlocks calls to build the
 * dispatch table. A declaration here does not register a family by itself; its accessor must also
 * be entered in the list there.
 */
#pragma once
// The rule-block families; the dispatch of ApplyParameterChangeRules walks all of them.
#include "tolvane/rules/RuleBlock.h"

namespace tolvane::VeltrumDataModel_2 {

// The dispatch copies the entries but not the tag texts behind them, so the trigger strings must
// live as long as the program.
const RuleBlockList& TerminalRuleBlocks();
const RuleBlockList& HartModeRuleBlocks();
const RuleBlockList& RangeTwinRuleBlocks();
const RuleBlockList& CurrentOutputControlRuleBlocks();
const RuleBlockList& PulseSignalFormRuleBlocks();
const RuleBlockList& PulseMeasuredValueRuleBlocks();
const RuleBlockList& StatusFunctionRuleBlocks();
const RuleBlockList& HardwareSlotRuleBlocks();
const RuleBlockList& HardwareDetectionRuleBlocks();
const RuleBlockList& PulsePhaseShiftRuleBlocks();
const RuleBlockList& PulseSynchronisationRuleBlocks();
const RuleBlockList& CounterControlRuleBlocks();
const RuleBlockList& CounterMeasuredValueRuleBlocks();
const RuleBlockList& CounterSetValueRuleBlocks();
const RuleBlockList& SignalFilterRuleBlocks();
const RuleBlockList& SensorOptionRuleBlocks();
const RuleBlockList& EmptyPipeRuleBlocks();

}  // namespace tolvane::VeltrumDataModel_2
