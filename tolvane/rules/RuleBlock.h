#pragma once
// A rule block as the dispatch sees it: its trigger tag and the procedure with the row of its family's
// table. A block with several trigger tags has one entry per tag, all with the same procedure and row.
#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvane::VeltrumDataModel_2 {

class RuleRun;

using RuleProc = void (*)(const RuleRun& run, std::size_t row);

struct RuleBlock {
    std::string_view Trigger;
    RuleProc Run = nullptr;
    std::size_t Row = 0;
};

using RuleBlockList = std::vector<RuleBlock>;

// One entry per row of a family table whose rows carry their trigger in `Trigger`.
template <typename Rows>
RuleBlockList BlocksOf(const Rows& rows, RuleProc run)
{
    RuleBlockList blocks;
    std::size_t row = 0;
    for (const auto& r : rows) blocks.push_back({r.Trigger, run, row++});
    return blocks;
}

// A family with one block and one trigger tag.
inline RuleBlockList SingleBlock(std::string_view trigger, RuleProc run)
{
    return {RuleBlock{trigger, run, 0}};
}

}  // namespace tolvane::VeltrumDataModel_2
