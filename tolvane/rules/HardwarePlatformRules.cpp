// The hardware platform element has a block of its own that does nothing: a platform change alone
// changes no other element.
#include "tolvane/rules/ConfigurationRuleBlocks.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

struct PlatformRule {
    std::string_view Trigger;
};

constexpr PlatformRule kPlatform[] = {{"p39100_32_hardware_platform/p39100_32_hardware_platform"}};

void RunPlatform(const RuleRun&, std::size_t) {}

}  // namespace

const RuleBlockList& HardwarePlatformRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kPlatform, &RunPlatform);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
