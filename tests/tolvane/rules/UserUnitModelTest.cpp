// User units on the real data model: the unit element's followers convert with the new factor.
#include <string>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/rules/UserUnits.h"

using platform::Variant;

TEST(UserUnitModel, NewFactorConvertsTheFollowersOfTheUnitElement)
{
    tolvane::test::ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    const auto& massFlow = tolvane::VeltrumDataModel_2::UserUnitQuantities()[1];
    auto unit = m.Element(std::string(massFlow.UnitElement));
    ASSERT_TRUE(unit->IsUnit());
    ASSERT_FALSE(unit->UnitDependentNames().empty());
    std::shared_ptr<tolvane::clsDataElement> follower;
    for (const std::string& name : unit->UnitDependentNames()) {
        auto e = m.Parameters().Find(name) ? m.Element(name) : nullptr;
        if (e && e->ValueType == 8) {
            follower = e;
            break;
        }
    }
    ASSERT_TRUE(follower);
    follower->TransientValue = Variant(1.5f);

    m.Element(std::string(massFlow.FactorElement))->TransientValue = Variant(1.0f);
    unit->TransientValue = Variant(int16_t(247));
    m.Parameters().NotifyChanged(unit, std::string());
    ASSERT_EQ(follower->nUnit, 247);
    follower->TransientValue = Variant(3.0f);

    // The factor's own rule run at depth 1 (as the data model runs it for an outermost change).
    auto factor = m.Element(std::string(massFlow.FactorElement));
    factor->TransientValue = Variant(2.0f);
    tolvane::test::RunConfigurationRules(factor, m.context, 1);

    EXPECT_DOUBLE_EQ(m.model->HartUnits().Find(247)->factor, 2.0);
    EXPECT_EQ(m.model->HartUnits().Find(247)->helpKey, "mass_flow_help");
    EXPECT_EQ(follower->nUnit, 247);
    EXPECT_NEAR(platform::CDbl(follower->TransientValue), 6.0, 1e-4) << "3 kg/s in a unit of factor 2";
    EXPECT_TRUE(platform::VbEquals(unit->TransientValue, Variant(int16_t(247))));
}
