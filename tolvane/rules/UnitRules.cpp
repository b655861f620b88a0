// Unit elements show their user-unit elements only while the user unit is selected; an outermost
// change of a user unit's factor or text re-registers it with the unit element moved to a standard
// unit and back, so that every follower is converted with the new factor.
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/ConfigurationRuleBlocks.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/UserUnits.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

bool IsStandardCode(const platform::Variant& value, const UserUnitQuantity& q)
{
    for (int16_t code : q.StandardCodes) {
        if (ValueEquals(value, code)) return true;
    }
    return false;
}

void RunUnitElement(const RuleRun& run, std::size_t row)
{
    const UserUnitQuantity& q = UserUnitQuantities()[row];
    if (IsStandardCode(run.Value(), q)) {
        run.SetValidity(q.TextElement, false);
        run.SetValidity(q.FactorElement, false);
    } else if (ValueEquals(run.Value(), q.UserCode)) {
        run.SetValidity(q.TextElement, true);
        run.SetValidity(q.FactorElement, true);
        RegisterUserUnit(run, q);
    }
}

void SetUnitCode(const RuleRun& run, const ElementPtr& unit, int16_t code)
{
    unit->TransientValue = platform::Variant(code);
    run.Announce(unit);
}

void RunUserUnit(const RuleRun& run, std::size_t row)
{
    const UserUnitQuantity& q = UserUnitQuantities()[row];
    ElementPtr unit = run.Item(q.UnitElement);
    const bool userUnitSelected = ValueEquals(unit->TransientValue, q.UserCode);
    if (!(userUnitSelected && run.ChangeDepth() == 1)) return;
    SetUnitCode(run, unit, q.StandardCodes.front());
    RegisterUserUnit(run, q);
    SetUnitCode(run, unit, q.UserCode);
}

}  // namespace

const RuleBlockList& UnitElementRuleBlocks()
{
    static const RuleBlockList blocks = [] {
        RuleBlockList list;
        std::size_t row = 0;
        for (const UserUnitQuantity& q : UserUnitQuantities())
            list.push_back({q.UnitElement, &RunUnitElement, row++});
        return list;
    }();
    return blocks;
}

// The factor and the text element of a quantity form one block.
const RuleBlockList& UserUnitRuleBlocks()
{
    static const RuleBlockList blocks = [] {
        RuleBlockList list;
        std::size_t row = 0;
        for (const UserUnitQuantity& q : UserUnitQuantities()) {
            list.push_back({q.FactorElement, &RunUserUnit, row});
            list.push_back({q.TextElement, &RunUserUnit, row});
            ++row;
        }
        return list;
    }();
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
