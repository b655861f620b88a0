#pragma once
// The plainest rule block: the trigger's value picks the first row whose constants it equals, and the
// row sets the validity of its elements in order. A value that matches no row changes nothing.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvane::VeltrumDataModel_2 {

class RuleRun;

struct ValidityStep {
    std::string_view Tag;
    bool Valid;
};

struct CaseRow {
    std::vector<int16_t> Values;
    std::vector<ValidityStep> Steps;
};

struct CaseBlock {
    std::string_view Trigger;
    std::vector<CaseRow> Rows;
};

void RunCaseBlock(const RuleRun& run, const CaseBlock& block);
void RunValiditySteps(const RuleRun& run, const std::vector<ValidityStep>& steps);

}  // namespace tolvane::VeltrumDataModel_2
