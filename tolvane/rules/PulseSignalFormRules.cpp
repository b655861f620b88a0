// Signal forms of the pulse outputs: only form 2 uses the pulse length. Output B's own pulse settings
// are hidden while its phase shift is on.
#include "tolvane/rules/CaseBlock.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";

struct SignalFormRule {
    std::string_view Trigger;
    std::string_view PulseLength;
    // True for output B only; outputs A and D follow their signal form alone.
    bool FollowsPhaseShiftB;
    CaseBlock Forms;
};

// The trigger goes in twice, for the row itself and for its case block. The block hides the pulse
// length for forms 1 and 3 and shows it for form 2; no case is given for other forms.
SignalFormRule Rule(std::string_view trigger, std::string_view pulseLength, bool followsPhaseShiftB)
{
    return {trigger,
            pulseLength,
            followsPhaseShiftB,
            {trigger, {{{1, 3}, {{pulseLength, false}}}, {{2}, {{pulseLength, true}}}}}};
}

const SignalFormRule kForms[] = {
    Rule("p38103_32_pulsausgang_a_ctrl_signalform/p38103_32_pulsausgang_a_ctrl_signalform",
         "p38101_32_pulsausgang_a_pulslaenge/p38101_32_pulsausgang_a_pulslaenge", false),
    Rule("p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform",
         "p38801_32_pulsausgang_b_pulslaenge/p38801_32_pulsausgang_b_pulslaenge", true),
    Rule("p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform",
         "p38826_32_pulsausgang_d_pulslaenge/p38826_32_pulsausgang_d_pulslaenge", false),
};

void RunSignalForm(const RuleRun& run, std::size_t row)
{
    const SignalFormRule& rule = kForms[row];
    // Checked before the form, since form 2 on output B would otherwise show the pulse length
    // while the phase shift hides it. Any value other than 0 counts as on.
    if (rule.FollowsPhaseShiftB && !ValueEquals(run.ValueOf(kPhaseShiftB), 0)) {
        run.SetValidity(rule.PulseLength, false);
        return;
    }
    RunCaseBlock(run, rule.Forms);
}

}  // namespace

const RuleBlockList& PulseSignalFormRuleBlocks()
{
    // The row handed to RunSignalForm indexes kForms, so the blocks must come from that same
    // array.
    static const RuleBlockList blocks = BlocksOf(kForms, &RunSignalForm);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
