#include "tolvane/rules/ChangeRules.h"

#include <algorithm>
#include <vector>

#include "runtime/DTMContext.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleDispatch.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// The blocks running in the cascades under way, with the data set each runs on. Everything runs on
// the one user-interface thread; the entries only live while their block runs.
struct RunningBlock {
    const runtime::ParameterCollection* Parameters;
    RuleProc Run;
    std::size_t Row;
    bool operator==(const RunningBlock&) const = default;
};

std::vector<RunningBlock>& RunningBlocks()
{
    static thread_local std::vector<RunningBlock> running;
    return running;
}

class RunningBlockGuard {
public:
    explicit RunningBlockGuard(const RunningBlock& block) { RunningBlocks().push_back(block); }
    ~RunningBlockGuard() { RunningBlocks().pop_back(); }
    RunningBlockGuard(const RunningBlockGuard&) = delete;
    RunningBlockGuard& operator=(const RunningBlockGuard&) = delete;
};

bool IsRunning(const RunningBlock& block)
{
    const auto& running = RunningBlocks();
    return std::find(running.begin(), running.end(), block) != running.end();
}

}  // namespace

void ApplyParameterChangeRules(const std::shared_ptr<clsDataElement>& Element, runtime::DTMContext& Context,
                               int32_t Depth)
{
    if (!Element) return;
    const RuleBlock* block = FindRuleBlock(Element->Name);
    if (!block) return;
    // Blocks that announce each other in a circle would recurse for ever; a block already running
    // further up the same cascade has its state in hand and is not started again.
    const RunningBlock key{&Context.Parameters(), block->Run, block->Row};
    if (IsRunning(key)) return;
    RunningBlockGuard guard(key);
    block->Run(RuleRun(Element, Context, Depth), block->Row);
}

}  // namespace tolvane::VeltrumDataModel_2
