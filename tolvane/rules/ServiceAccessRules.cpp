// A new service access code rebuilds the navigation tree, whose pruning shows or hides the service
// nodes; also while the data set is being built or loaded.
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

struct ServiceRule {
    std::string_view Trigger;
};

constexpr ServiceRule kService[] = {{"ServicePassword"}};

void RunService(const RuleRun& run, std::size_t)
{
    run.RefreshNavigationTree();
}

}  // namespace

const RuleBlockList& ServiceAccessRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kService, &RunService);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
