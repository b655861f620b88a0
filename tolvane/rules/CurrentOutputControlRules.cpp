// Controls of the current outputs' threshold function: threshold and hysteresis of the range-limit
// structure are shown for 1, the threshold alone for 3, neither for 0.
#include "tolvane/rules/CaseBlock.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// Builds the rows for one output. Each row names both tags, so the outcome depends on the control
// alone and not on what was shown before: going from 1 to 3 hides the hysteresis again. A 2 has no
// row and leaves both as they are. Only views of the texts are stored, so the arguments must
// outlive the block, as literals do.
CaseBlock ControlBlock(std::string_view trigger, std::string_view threshold, std::string_view hysteresis)
{
    return {trigger,
            {{{0}, {{threshold, false}, {hysteresis, false}}},
             {{1}, {{threshold, true}, {hysteresis, true}}},
             {{3}, {{threshold, true}, {hysteresis, false}}}}};
}

const CaseBlock kControls[] = {
    ControlBlock("p38017_32_stromausgang_a_ctrl_bu/p38017_32_stromausgang_a_ctrl_bu",
                 "s42415_32_stromausgang_a_bu/p38011_32_stromausgang_a_bu_schwelle",
                 "s42415_32_stromausgang_a_bu/p38012_32_stromausgang_a_bu_hysterese"),
    ControlBlock("p38717_32_stromausgang_b_ctrl_bu/p38717_32_stromausgang_b_ctrl_bu",
                 "s42479_32_stromausgang_b_bu/p38711_32_stromausgang_b_bu_schwelle",
                 "s42479_32_stromausgang_b_bu/p38712_32_stromausgang_b_bu_hysterese"),
    ControlBlock("p38092_32_stromausgang_c_ctrl_bu/p38092_32_stromausgang_c_ctrl_bu",
                 "s42454_32_stromausgang_c_bu/p38086_32_stromausgang_c_bu_schwelle",
                 "s42454_32_stromausgang_c_bu/p38087_32_stromausgang_c_bu_hysterese"),
};

void RunControl(const RuleRun& run, std::size_t row)
{
    RunCaseBlock(run, kControls[row]);
}

}  // namespace

// ControlBlock fills kControls at start-up, so the first call has to come after this file's
// globals are set up.
const RuleBlockList& CurrentOutputControlRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kControls, &RunControl);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
