// The chosen backup function goes to the device's copy-parameter-block command on every change.
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

struct BackupRule {
    std::string_view Trigger;
};

constexpr BackupRule kBackup[] = {{"backup_function"}};

void RunBackup(const RuleRun& run, std::size_t)
{
    run.MirrorValue("p32767_28_kopiere_parameterblock/p32767_28_kopiere_parameterblock");
}

}  // namespace

const RuleBlockList& BackupFunctionRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kBackup, &RunBackup);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
