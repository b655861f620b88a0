// Unit elements show their user-unit elements only while the user unit is selected; an outermost
// change of a user unit's factor or text re-registers it with the unit element moved to a standard
// unit and back, so that every follower is converted with the new factor, or refused whole.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/VbConv.h"
#include "runtime/HartUnit.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpersUnits.h"
#include "tolvane/dtm/DownloadCheck.h"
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

// What a user unit's change may touch: the unit element, and every value and unit of its followers.
struct FamilyState {
    struct Member {
        ElementPtr element;
        platform::Variant transient, device, persistent;
        uint8_t unit = 0;
        std::optional<std::vector<uint8_t>> coding;  // the device's coding beside the value
        bool codingByUpload = false;
    };
    platform::Variant unit;
    std::vector<Member> members;
};

FamilyState KeepFamily(const RuleRun& run, const ElementPtr& unit)
{
    FamilyState kept{unit->TransientValue, {}};
    for (const std::string& name : unit->UnitDependentNames())
        if (const ElementPtr member = ElementRuntime::FindElement(run.Parameters(), name))
            kept.members.push_back({member, member->TransientValue, member->DeviceValue, member->PersistentValue,
                                    member->nUnit, member->Coding(), member->CodingByUpload()});
    return kept;
}

void PutBackFamily(const RuleRun& run, const ElementPtr& unit, const FamilyState& kept)
{
    unit->TransientValue = kept.unit;
    for (const FamilyState::Member& m : kept.members) {
        m.element->TransientValue = m.transient;
        m.element->DeviceValue = m.device;
        m.element->PersistentValue = m.persistent;
        m.element->nUnit = m.unit;
        m.element->Coding(m.coding, m.codingByUpload);
        ElementRuntime::NotifyChanged(run.Parameters(), m.element);
    }
}

// Whether the quantity's factor and text elements hold what the unit is registered with.
bool RegistersAs(const RuleRun& run, const UserUnitQuantity& q, const runtime::HartUnit& registered)
{
    try {
        // A registration no stored data set gave (MarkNotStated) is made again, which ends its mark.
        const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&run.Context());
        if (!units || !units->Stated(q.UserCode)) return false;
        const float factor = platform::CSng(run.Item(q.FactorElement)->TransientValue);
        const std::string text = platform::CStr(run.Item(q.TextElement)->TransientValue);
        return static_cast<double>(factor) == registered.factor && text == registered.text;
    } catch (const std::exception&) {
        return false;
    }
}

// The first follower value that the user unit, as now registered, cannot take from the interim unit
// the family stands in, with its place among the kept values.
std::optional<std::pair<std::size_t, int>> NotFollowing(const RuleRun& run, const FamilyState& kept, int16_t code)
{
    for (std::size_t i = 0; i < kept.members.size(); ++i) {
        clsDataElement& member = *kept.members[i].element;
        const platform::Variant* value = DTMHelpers::ValueNotStoredInUnit(run.Context(), member, code);
        if (value && member.ReplacedByDocumentIn(run.Context(), code)) continue;
        if (value == &member.TransientValue) return std::make_pair(i, 0);
        if (value == &member.DeviceValue) return std::make_pair(i, 1);
        if (value) return std::make_pair(i, 2);
    }
    return std::nullopt;
}

// A changed factor or text converts every follower through the interim unit. When one of them cannot
// follow, the change is refused whole: the registration, the factor and text, the unit and every
// follower stay as they were, and the refusal names the value as the person sees it.
void RunUserUnit(const RuleRun& run, std::size_t row)
{
    const UserUnitQuantity& q = UserUnitQuantities()[row];
    ElementPtr unit = run.Item(q.UnitElement);
    const bool userUnitSelected = ValueEquals(unit->TransientValue, q.UserCode);
    if (!(userUnitSelected && run.ChangeDepth() == 1)) return;
    const std::optional<runtime::HartUnit> registered = UserUnitRegistration(run, q);
    // A factor and text the unit is registered with already change no size: nothing moves (the device's
    // answer to their write, a document that gives them again, a whole set that registered them).
    if (registered && RegistersAs(run, q, *registered)) return;
    const FamilyState kept = KeepFamily(run, unit);
    try {
        SetUnitCode(run, unit, q.StandardCodes.front());
        RegisterUserUnit(run, q);
        SetUnitCode(run, unit, q.UserCode);
    } catch (const UnitNotFollowed&) {
        const std::optional<std::pair<std::size_t, int>> failing = NotFollowing(run, kept, q.UserCode);
        PutBackFamily(run, unit, kept);
        if (registered) {
            // The factor or text that was changed goes back to what the unit is registered with.
            RestoreUserUnit(run, *registered);
            const ElementPtr& changed = run.Trigger();
            changed->TransientValue = changed == run.Item(q.FactorElement)
                                          ? changed->GetTypedValue(platform::Variant(static_cast<float>(registered->factor)))
                                          : changed->GetTypedValue(platform::Variant(registered->text));
            run.Announce(changed);
        }
        run.Announce(unit);
        if (!failing) throw;
        const FamilyState::Member& m = kept.members[failing->first];
        const platform::Variant& value = failing->second == 0 ? m.transient : failing->second == 1 ? m.device : m.persistent;
        throw UnitNotFollowed(
            DownloadCheck::UnitNotFollowedBy(run.Context(), *unit, q.UserCode, *m.element, value).reason);
    }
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
