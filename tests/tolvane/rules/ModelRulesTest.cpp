// The rules inside the real data model: a whole-set change (a loaded project) and single changes run
// every block of the full data set through ApplyElementChange without an error.
#include <gtest/gtest.h>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/rules/RuleDispatch.h"

using platform::Variant;
using tolvane::test::ModelContext;

namespace {

struct BuiltModel : ModelContext {
    BuiltModel()
    {
        model->CreateModel(context);
        context.InitNewDataSet();
    }
};

}  // namespace

TEST(ModelRules, AWholeSetChangeRunsEveryRuleWithoutError)
{
    BuiltModel m;
    EXPECT_NO_THROW(m.model->DataSetChanged(m.context));
    EXPECT_EQ(m.model->Depth(), 0);
    // The catalogue's initial values make a consistent configuration: the rules leave each trigger
    // with a value its block understands, and a second pass changes no validity.
    std::vector<bool> before;
    for (const auto& name : m.Parameters().Names()) before.push_back(m.Element(name)->Validity());
    m.model->DataSetChanged(m.context);
    size_t i = 0;
    for (const auto& name : m.Parameters().Names())
        EXPECT_EQ(m.Element(name)->Validity(), before[i++]) << name;
}

TEST(ModelRules, EveryTriggerAnnouncedThroughTheDataModelRunsItsBlock)
{
    BuiltModel m;
    m.model->DataSetChanged(m.context);
    for (const auto& block : tolvane::VeltrumDataModel_2::AllRuleBlocks()) {
        auto element = m.Element(std::string(block.Trigger));
        ASSERT_TRUE(element) << block.Trigger;
        EXPECT_NO_THROW(m.Parameters().NotifyChanged(element, std::string())) << block.Trigger;
        EXPECT_EQ(m.model->Depth(), 0);
    }
}

TEST(ModelRules, AHardwareChangeReachesTheSlotsElementsThroughTheDataModel)
{
    BuiltModel m;
    m.model->DataSetChanged(m.context);
    auto hardwareA = m.Element("p42096_32_hardware_a/p42096_32_hardware_a");
    hardwareA->TransientValue = Variant(int16_t{1});
    m.Parameters().NotifyChanged(hardwareA, std::string());
    EXPECT_TRUE(m.Element("simulation_current_a")->Validity());
    EXPECT_TRUE(m.Element("TC_current_output_A/observe_current_output")->Validity());
    hardwareA->TransientValue = Variant(int16_t{7});
    m.Parameters().NotifyChanged(hardwareA, std::string());
    EXPECT_FALSE(m.Element("simulation_current_a")->Validity());
    EXPECT_FALSE(m.Element("TC_current_output_A/observe_current_output")->Validity());
    EXPECT_GE(m.site->treeUpdates, 2);
}

TEST(ModelRules, LoadingAProjectRunsEveryRuleAndKeepsTheStoredConfiguration)
{
    BuiltModel saved;
    saved.model->DataSetChanged(saved.context);
    auto hardwareB = saved.Element("p42097_32_hardware_b/p42097_32_hardware_b");
    hardwareB->TransientValue = Variant(int16_t{4});
    saved.Parameters().NotifyChanged(hardwareB, std::string());
    platform::PropertyBag bag;
    saved.context.WriteToPropBag(bag);

    BuiltModel loaded;
    EXPECT_NO_THROW(loaded.context.ReadFromPropBag(bag));
    for (const auto& name : saved.Parameters().Names())
        EXPECT_EQ(loaded.Element(name)->Validity(), saved.Element(name)->Validity()) << name;
    EXPECT_TRUE(loaded.Element("simulation_status_b")->Validity());
    EXPECT_FALSE(loaded.Element("simulation_current_b")->Validity());
}

// The unit element of the current outputs converts its dependents one by one and announces each; the
// copy of a converted member into its twin, not converted yet, must not make the twin's conversion a
// second one.
TEST(ModelRules, EachSharedMemberIsConvertedOnceWhenItsUnitChanges)
{
    BuiltModel m;
    m.model->DataSetChanged(m.context);
    const std::pair<const char*, double> twins[] = {
        {"s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom", 20.0},
        {"s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom", 20.0},
        {"s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom", 20.5},
        {"s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom", 20.5},
        {"s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom", 20.0},
        {"s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom", 20.0},
        {"s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom", 20.5},
        {"s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom", 20.5},
    };
    const int32_t unit = platform::CLng(m.Element("Current_Unit")->TransientValue);
    for (const auto& [tag, milliamperes] : twins) {
        auto e = m.Element(tag);
        EXPECT_EQ(e->nUnit, unit) << tag;
        EXPECT_NEAR(platform::CDbl(e->TransientValue), milliamperes, 1e-4) << tag;
    }
    // Back to amperes: each copy is converted once more, and both copies agree.
    auto currentUnit = m.Element("Current_Unit");
    currentUnit->TransientValue = Variant(int16_t{180});
    m.Parameters().NotifyChanged(currentUnit, std::string());
    for (const auto& [tag, milliamperes] : twins)
        EXPECT_NEAR(platform::CDbl(m.Element(tag)->TransientValue), milliamperes / 1000.0, 1e-7) << tag;
}
