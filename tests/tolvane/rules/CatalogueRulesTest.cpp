// Every rule block against the tags of the full data set: no step meets a tag the data set lacks.
#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "tolvane/rules/RuleDispatch.h"
#include "tolvane/rules/RulesTestSupport.h"

using platform::Variant;
using tolvane::rules_test::RulesFixture;

TEST(CatalogueRules, EveryTriggerTagIsInTheDataSet)
{
    RulesFixture fx;
    for (const auto& block : tolvane::VeltrumDataModel_2::AllRuleBlocks())
        EXPECT_TRUE(fx.Parameters().Contains(std::string(block.Trigger))) << block.Trigger;
}

// With the other elements at 1, 2 or 21 and the trigger at every code the blocks test, each block takes
// its branches; the hiding steps of every block name all the elements its branches show.
TEST(CatalogueRules, EveryBlockRunsOnTheFullDataSetWithoutError)
{
    RulesFixture fx;
    std::vector<Variant> triggerValues{Variant()};
    for (int16_t v = 0; v <= 25; ++v) triggerValues.emplace_back(v);
    for (int16_t others : {1, 2, 21}) {
        for (const auto& block : tolvane::VeltrumDataModel_2::AllRuleBlocks()) {
            for (const auto& name : fx.Parameters().Names()) fx.Set(name, Variant(others));
            for (const Variant& value : triggerValues) {
                try {
                    fx.Change(std::string(block.Trigger), value);
                } catch (const platform::VbError& e) {
                    ADD_FAILURE() << block.Trigger << " = " << platform::CStr(value) << ": " << e.what();
                    return;
                }
            }
        }
    }
}
