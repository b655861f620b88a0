/*
 * Applies lists of validity steps, either directly or through the first case row that matches the
 * trigger's value.
 */
#include "tolvane/rules/CaseBlock.h"

#include "platform/core/Variant.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

void RunValiditySteps(const RuleRun& run, const std::vector<ValidityStep>& steps)
{
    for (const ValidityStep& step : steps) run.SetValidity(step.Tag, step.Valid);
}

void RunCaseBlock(const RuleRun& run, const CaseBlock& block)
{
    const platform::Variant value = run.Value();
    for (const CaseRow& row : block.Rows) {
        if (ValueIn(value, row.Values)) {
            RunValiditySteps(run, row.Steps);
            // With rows {1, 2} and {2, 3}, a 2 runs the first row only.
            return;
        }
    }
}

}  // namespace tolvane::VeltrumDataModel_2
