/*
 * Provides the steps that rule blocks are written with: find an element by tag, change it, then
 * announce it through NotifyChanged. Lookups go through RuleElement, so a wrong tag ends the run
 * with an error instead of being skipped. The free functions serve code that has a data set but no
 * run, and RuleRun's methods of the same name pass on to them. Because announcing can set off
 * further rules, the order of steps within a method and within a rule block matters.
 */
#include "tolvane/rules/RuleRun.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"

namespace tolvane::VeltrumDataModel_2 {

using platform::Variant;

ElementPtr RuleElement(runtime::ParameterCollection& parameters, std::string_view tag)
{
    const std::string name(tag);
    // The cast gives null for an empty pointer as well as for an entry of another type, so callers
    // get a usable element or an exception, never null.
    auto element = std::dynamic_pointer_cast<clsDataElement>(parameters.Item(name));
    if (!element)
        throw platform::VbError(platform::vbErrTypeMismatch, "VeltrumDataModel_2",
                                "\"" + name + "\" is no data element");
    return element;
}

void SetValidity(runtime::ParameterCollection& parameters, std::string_view tag, bool valid)
{
    ElementPtr element = RuleElement(parameters, tag);
    // The flag is set before the announcement so that rules reacting to it already see the new
    // state.
    element->Validity(valid);
    parameters.NotifyChanged(element, std::string());
}

bool ValueEquals(const Variant& value, int16_t n)
{
    return platform::VbEqualsTyped(value, Variant(n));
}

namespace {

template <typename Constants>
bool AnyEquals(const Variant& value, const Constants& constants)
{
    for (int16_t n : constants) {
        if (ValueEquals(value, n)) return true;
    }
    return false;
}

}  // namespace

bool ValueIn(const Variant& value, std::initializer_list<int16_t> constants)
{
    return AnyEquals(value, constants);
}

bool ValueIn(const Variant& value, const std::vector<int16_t>& constants)
{
    return AnyEquals(value, constants);
}

bool ValueDiffers(const Variant& value, int16_t n)
{
    // Null needs its own test: it equals nothing, so the negated comparison alone would report it
    // as different. Empty differs from 3 but not from 0.
    return !value.IsNull() && !ValueEquals(value, n);
}

void RefreshNavigationTree(runtime::DTMContext& context)
{
    if (IDataModelSite* site = DataModelSiteOf(context)) site->UpdateCurTreeStructure();
}

// The trigger is shared, but the context and its data set are held by reference, so a run must not
// outlive them.
RuleRun::RuleRun(const ElementPtr& trigger, runtime::DTMContext& context, int32_t changeDepth)
    : trigger_(trigger), context_(context), parameters_(context.Parameters()), changeDepth_(changeDepth)
{
}

Variant RuleRun::Value() const
{
    return trigger_->TransientValue;
}

Variant RuleRun::ValueOf(std::string_view tag) const
{
    return Item(tag)->TransientValue;
}

void RuleRun::Announce(const ElementPtr& element) const
{
    parameters_.NotifyChanged(element, std::string());
}

void RuleRun::SetValidity(std::string_view tag, bool valid) const
{
    // The qualified name is needed because the member functions hide the free function of the same
    // name.
    VeltrumDataModel_2::SetValidity(parameters_, tag, valid);
}

void RuleRun::SetValidity(const TagList& tags, bool valid) const
{
    // Each tag is announced before the next one changes, so the order of the list is the order in
    // which the dependent rules run.
    for (std::string_view tag : tags) SetValidity(tag, valid);
}

void RuleRun::MirrorValue(std::string_view tag) const
{
    ElementPtr target = Item(tag);
    // Nothing is compared here, so two elements whose rules mirror each other need
    // MirrorValueIfDifferent instead.
    target->TransientValue = trigger_->TransientValue;
    Announce(target);
}

namespace {

// The twins of a shared member depend on one unit element, whose unit change converts and announces
// them one after the other; while it does, a copy must carry the value over into the twin's unit, or
// the twin is converted twice. A value or pair of units that cannot be converted is taken as it is.
Variant InUnitOf(const clsDataElement& from, const clsDataElement& to, const Variant& value,
                 const runtime::HartUnitTable* units)
{
    const int32_t fromUnit = from.nUnit;
    const int32_t toUnit = to.nUnit;
    if (!units || fromUnit == toUnit) return value;
    if (!units->HoldsValue(fromUnit) || !units->HoldsValue(toUnit)) return value;
    // Only a real number can be converted; Empty, non-numeric text and the invalid-float marker
    // pass through untouched.
    if (value.IsEmpty() || !platform::IsNumeric(value) || DTMHelpers::IsInvalidFloat(value)) return value;
    try {
        const double converted = units->Convert(platform::CDbl(value), fromUnit, toUnit);
        // A Single is returned as a Single, while any other numeric kind comes back as a Double.
        if (value.Get<float>()) return Variant(platform::CSng(Variant(converted)));
        return Variant(converted);
    } catch (const platform::VbError&) {
        return value;
    }
}

}  // namespace

void RuleRun::MirrorValueIfDifferent(std::string_view tag) const
{
    ElementPtr target = Item(tag);
    // Conversion comes before the comparison, so equal quantities in different units count as
    // equal. With a factor of 1000 between the units, a trigger value of 2 is compared with the
    // target as 2000.
    const Variant value =
        InUnitOf(*trigger_, *target, trigger_->TransientValue, ElementRuntime::HartUnitsOf(parameters_));
    // A comparison with Null does not count as different, so a Null target is not filled and a
    // Null trigger does not overwrite its twin.
    if (!platform::VbNotEquals(target->TransientValue, value)) return;
    target->TransientValue = value;
    Announce(target);
}

void RuleRun::SelectValueListByValue(std::string_view tag) const
{
    ElementPtr target = Item(tag);
    // The conversion runs before the call, so a trigger value that CLng rejects raises an error
    // while the target still has its old list.
    target->SelectValueList(platform::CLng(trigger_->TransientValue), &context_);
    Announce(target);
}

void RuleRun::CopyValue(std::string_view fromTag, std::string_view toTag) const
{
    // Both elements are looked up before anything is written, so a wrong tag on either side leaves
    // the target as it was.
    const Variant value = ValueOf(fromTag);
    ElementPtr target = Item(toTag);
    target->TransientValue = value;
    Announce(target);
}

void RuleRun::ResetToInitialValue(std::string_view tag) const
{
    ElementPtr target = Item(tag);
    // In the element's own kind, as a transfer gives it, so that the value does not change kind
    // between a save and the next load (a code byte stays a Byte).
    const Variant typed =
        target->ValueType != ValueTypes::None ? target->GetTypedValue(target->InitialValue) : Variant::Null();
    // Null stands both for an element without a value type and for a typed conversion that gave
    // nothing; in either case the untyped InitialValue is used.
    target->TransientValue = typed.IsNull() ? target->InitialValue : typed;
    Announce(target);
}

void RuleRun::RefreshNavigationTree() const
{
    VeltrumDataModel_2::RefreshNavigationTree(context_);
}

void RuleRun::RefreshNavigationTreeIfInitialized() const
{
    if (parameters_.IsInitialized()) RefreshNavigationTree();
}

}  // namespace tolvane::VeltrumDataModel_2
