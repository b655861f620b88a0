// The two signal filters of the measuring input: their settings are shown only while they are on.
#include "tolvane/rules/CaseBlock.h"
#include "tolvane/rules/RuleBlocks.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kSpikeDuration = "p33165_32_stoerimpulsdauer/p33165_32_stoerimpulsdauer";
// The two halves of this tag differ, unlike those of kSpikeDuration; lookup uses the whole tag, so
// neither half can be derived from the other.
constexpr std::string_view kSpikeLimit = "s42404_32_pulsbegrenzung/p33166_32_stoerimpulsbegrenzung";
constexpr std::string_view kNoiseLevel = "s42405_32_rauschpegel/p33167_32_rauschpegel";
constexpr std::string_view kNoiseMinFactor = "p33173_32_rauschminfaktor/p33173_32_rauschminfaktor";

// The first filter has two codes that hide its settings, 0 and 2, and only 1 shows them; the
// second knows just 0 and 1. Both cases of a row name the same two tags, so switching over leaves
// no setting behind from the earlier state.
const CaseBlock kFilters[] = {
    {"p33169_32_stoerimpulsfilter/p33169_32_stoerimpulsfilter",
     {{{0, 2}, {{kSpikeDuration, false}, {kSpikeLimit, false}}},
      {{1}, {{kSpikeDuration, true}, {kSpikeLimit, true}}}}},
    {"p33170_32_rauschunterdrueckung/p33170_32_rauschunterdrueckung",
     {{{0}, {{kNoiseLevel, false}, {kNoiseMinFactor, false}}},
      {{1}, {{kNoiseLevel, true}, {kNoiseMinFactor, true}}}}},
};

void RunFilter(const RuleRun& run, std::size_t row)
{
    RunCaseBlock(run, kFilters[row]);
}

}  // namespace

const RuleBlockList& SignalFilterRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kFilters, &RunFilter);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
