// User units on the real data model: the unit element's followers convert with the new factor.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "platform/core/PropertyBag.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/rules/UserUnits.h"

using platform::Variant;

TEST(UserUnitModel, NewFactorConvertsTheFollowersOfTheUnitElement)
{
    tolvane::test::ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    // Row 1 is the mass flow, whose user code is 247.
    const auto& massFlow = tolvane::VeltrumDataModel_2::UserUnitQuantities()[1];
    auto unit = m.Element(std::string(massFlow.UnitElement));
    ASSERT_TRUE(unit->IsUnit());
    ASSERT_FALSE(unit->UnitDependentNames().empty());
    std::shared_ptr<tolvane::clsDataElement> follower;
    for (const std::string& name : unit->UnitDependentNames()) {
        // A dependent name need not be among the parameters, so it is looked up with Find before
        // Element is asked for it.
        auto e = m.Parameters().Find(name) ? m.Element(name) : nullptr;
        if (e && e->ValueType == 8) {
            follower = e;
            break;
        }
    }
    ASSERT_TRUE(follower);
    follower->TransientValue = Variant(1.5f);

    // The factor is written without a notification, so it is simply there when the unit change
    // registers 247 with 1.0.
    m.Element(std::string(massFlow.FactorElement))->TransientValue = Variant(1.0f);
    unit->TransientValue = Variant(int16_t(247));
    m.Parameters().NotifyChanged(unit, std::string());
    ASSERT_EQ(follower->nUnit, 247);
    // Set only after the follower has taken unit 247, so the figure to be converted is exactly
    // 3.0, whatever became of the 1.5.
    follower->TransientValue = Variant(3.0f);

    // The factor's own rule run at depth 1 (as the data model runs it for an outermost change).
    auto factor = m.Element(std::string(massFlow.FactorElement));
    // The follower leaves 247 by the old factor, 3.0 / 1.0 = 3.0, and comes back by the new one,
    // 3.0 * 2.0 = 6.0. Were the new factor registered before the unit moved away, both steps would
    // use 2.0 and the value would stay 3.0.
    factor->TransientValue = Variant(2.0f);
    tolvane::test::RunConfigurationRules(factor, m.context, 1);

    EXPECT_DOUBLE_EQ(m.model->HartUnits().Find(247)->factor, 2.0);
    EXPECT_EQ(m.model->HartUnits().Find(247)->helpKey, "mass_flow_help");
    // The follower must be back in the user unit, not left in the interim one; the value below
    // means nothing without this.
    EXPECT_EQ(follower->nUnit, 247);
    EXPECT_NEAR(platform::CDbl(follower->TransientValue), 6.0, 1e-4) << "3 kg/s in a unit of factor 2";
    EXPECT_TRUE(platform::VbEquals(unit->TransientValue, Variant(int16_t(247))));
}

namespace {

using tolvane::VeltrumDataModel_2::UserUnitQuantities;
using tolvane::VeltrumDataModel_2::UserUnitQuantity;

// Returns the first follower of value type 8 that is among the parameters, or null if there is
// none, so the caller has to check.
std::shared_ptr<tolvane::clsDataElement> FloatFollower(tolvane::test::ModelContext& m,
                                                       const UserUnitQuantity& q)
{
    for (const std::string& name : m.Element(std::string(q.UnitElement))->UnitDependentNames()) {
        auto e = m.Parameters().Find(name) ? m.Element(name) : nullptr;
        if (e && e->ValueType == 8) return e;
    }
    return nullptr;
}

// Stores the value first and then notifies, as the notification carries only the element and the
// rules read the value from it. Unlike a direct call of the rules, this takes the data model's own
// path.
void Change(tolvane::test::ModelContext& m, const std::string& name, const Variant& value)
{
    m.Element(name)->TransientValue = value;
    m.Parameters().NotifyChanged(m.Element(name), std::string());
}

}  // namespace

TEST(UserUnitModel, AWholeSetIsConvertedWithTheFactorsItHolds)
{
    tolvane::test::ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    // One factor per row, in table order. None is 1.0, so a load that used the reset factors would
    // show, and all are exact in binary, so they can be compared as doubles.
    constexpr float kFactors[] = {2.5f, 4.0f, 0.25f, 2.5f, 8.0f};
    std::vector<std::shared_ptr<tolvane::clsDataElement>> followers;
    std::vector<float> values;
    size_t row = 0;
    for (const UserUnitQuantity& q : UserUnitQuantities()) {
        auto follower = FloatFollower(m, q);
        ASSERT_TRUE(follower) << q.UnitElement;
        // The order counts: the value is entered first, then the unit goes to the user code, then
        // the factor changes, so the value passes through both conversions.
        Change(m, follower->Name, Variant(3.0f));
        Change(m, std::string(q.UnitElement), Variant(q.UserCode));
        Change(m, std::string(q.FactorElement), Variant(kFactors[row++]));
        followers.push_back(follower);
        // The expected figure is taken after all conversions of this row and is what each load has
        // to give back.
        values.push_back(platform::CSng(follower->TransientValue));
    }
    platform::PropertyBag bag;
    m.context.WriteToPropBag(bag);

    // The same bag is read three times into the same model. If a load applied a factor of 4.0 once
    // more, the value would be four times the saved one and would grow again with the next load.
    for (int load = 1; load <= 3; ++load) {
        // A newly created DTM does not know the factors of the set it loads.
        for (const UserUnitQuantity& q : UserUnitQuantities())
            m.model->HartUnits().AddUnit(q.UserCode, 1.0, 0, 0, "u", std::string(q.HelpKey));
        m.context.ReadFromPropBag(bag);
        for (size_t i = 0; i < followers.size(); ++i) {
            const UserUnitQuantity& q = UserUnitQuantities()[i];
            // Unit, value and factor are checked together, since the right number in the wrong
            // unit would still be a wrong measurement.
            EXPECT_EQ(followers[i]->nUnit, q.UserCode) << "load " << load;
            EXPECT_FLOAT_EQ(platform::CSng(followers[i]->TransientValue), values[i])
                << followers[i]->Name << " after load " << load;
            EXPECT_DOUBLE_EQ(m.model->HartUnits().Find(q.UserCode)->factor, kFactors[i]) << "load " << load;
        }
    }
}

TEST(UserUnitModel, AFactorOfZeroOrBelowIsAnInputError)
{
    tolvane::test::ModelContext m;
    m.model->CreateModel(m.context);
    struct Case {
        float factor;
        int32_t flags;
    };
    for (const UserUnitQuantity& q : UserUnitQuantities()) {
        auto factor = m.Element(std::string(q.FactorElement));
        // Negative zero equals zero and is refused with it, while 1e-30 is tiny but above zero and
        // is accepted. The comparison is exact, so an accepted factor must raise no other flag
        // either.
        for (const Case c : {Case{0.0f, tolvane::StatusBits::InputOutOfRange},
                             Case{-2.5f, tolvane::StatusBits::InputOutOfRange},
                             Case{-0.0f, tolvane::StatusBits::InputOutOfRange}, Case{1e-30f, 0},
                             Case{2.5f, 0}, Case{1e30f, 0}})
            EXPECT_EQ(factor->CalcParamErrorFlags(&m.context, Variant(c.factor)), c.flags)
                << q.FactorElement << " " << c.factor;
    }
}
