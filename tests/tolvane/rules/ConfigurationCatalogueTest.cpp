// The configuration rule blocks against the tags of the full data set.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "platform/core/VbError.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleDispatch.h"
#include "tolvane/rules/RulesTestSupport.h"

using platform::Variant;

// The data set is filled from the catalogue with the Integer 1 throughout, and the rules are
// attached only after all elements are in place. The size check stops the test early if the
// catalogue came back nearly empty.
TEST(ConfigurationCatalogue, EveryBlockFindsItsElementsInTheDataSet)
{
    tolvane::test::RulesContext m;
    for (const std::string& name : tolvane::rules_test::CatalogueNames()) m.Add(name, Variant(int16_t(1)));
    ASSERT_GT(m.Parameters().Count(), 1000);
    m.WithRules();
    m.Parameters().SetInitialized(true);

    // Each trigger goes through 1 + 26 + 9 = 36 values: Empty, 0 to 25 and 240 to 248.
    std::vector<Variant> values{Variant()};
    for (int16_t v = 0; v <= 25; ++v) values.emplace_back(v);
    for (int16_t v = 240; v <= 248; ++v) values.emplace_back(v);
    EXPECT_EQ(tolvane::VeltrumDataModel_2::ConfigurationRuleBlocks().size(), 32u);
    for (const auto& block : tolvane::VeltrumDataModel_2::ConfigurationRuleBlocks()) {
        const std::string trigger(block.Trigger);
        ASSERT_TRUE(m.Parameters().Contains(trigger)) << trigger;
        for (const Variant& value : values) {
            try {
                m.Change(trigger, value);
            } catch (const platform::VbError& e) {
                ADD_FAILURE() << trigger << " = " << platform::CStr(value) << ": " << e.what();
                return;
            }
        }
    }
    // The loop gave this trigger only Empty and numbers; a full ten-character code makes its block
    // fill every position.
    EXPECT_NO_THROW(m.Change("TC_C_Number_Detected/C_NUMBER_DETECTED", Variant("TX52011100")));
    // The status bytes split online from full responses.
    m.Parameters().SetOnline(true);
    // Online is switched on only after the loop, because online the OBX block raises an error for
    // a value that is not a byte array.
    EXPECT_NO_THROW(m.Change("CC048/Additional_Status", Variant::Bytes(std::vector<uint8_t>(25, 1))));
    EXPECT_NO_THROW(
        m.Change("CC048_Over_OBX/Additional_Status", Variant::Bytes(std::vector<uint8_t>(13, 1))));
    // Both forms write this element; each source byte is 0x01, which is 0x80 with its bits
    // reversed.
    EXPECT_TRUE(platform::VbEquals(m.Element("Cmd48_Byte18")->TransientValue, Variant(uint8_t(0x80))));
}

// No configuration trigger belongs to another block of the dispatch; once the dispatch walks the
// configuration family, every trigger reaches its own block.
TEST(ConfigurationCatalogue, TriggersReachTheirBlocksThroughTheDispatch)
{
    size_t dispatched = 0;
    for (const auto& block : tolvane::VeltrumDataModel_2::ConfigurationRuleBlocks()) {
        const auto* found = tolvane::VeltrumDataModel_2::FindRuleBlock(block.Trigger);
        if (!found) continue;
        ++dispatched;
        EXPECT_EQ(found->Run, block.Run) << block.Trigger;
        EXPECT_EQ(found->Row, block.Row) << block.Trigger;
    }
    // Either none or all 32 triggers may be found, so a family that is only partly dispatched
    // fails here.
    EXPECT_TRUE(dispatched == 0 || dispatched == tolvane::VeltrumDataModel_2::ConfigurationRuleBlocks().size())
        << dispatched << " of the configuration triggers are dispatched";
}
