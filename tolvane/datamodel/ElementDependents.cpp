// Passes that hand a change of the element on to its unit dependents, coupled elements and
// optional dependents, and the look-up of its group.
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/ControlTypes.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpersUnits.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace tolvane {

using platform::Variant;

namespace {

// Whether the unit's family and copies take its value: the device's unit an upload reads always; a unit
// of the project only when it passes its check. One that fails leaves them as they are held, in their
// own units, until a unit that passes is given.
bool TakenByFamily(runtime::DTMContext& context, clsDataElement& unit)
{
    if (ElementRuntime::UploadRunning(&context)) return true;
    // A data set just loaded has no texts yet: the unit's list comes with them.
    if (unit.ControlType() == ctltList && unit.ValueList().empty()) {
        runtime::Dictionary& dictionary = context.Dictionary();
        LanguageHelpers::TranslateParameter(unit, dictionary.Section("parameters"),
                                            dictionary.Section("keys"), context);
    }
    return DownloadCheck::HeldValueCheck(context, unit) == 0;
}

}  // namespace

void clsDataElement::UpdateUnitDependedParameter(DTMContext* context, UnitPass pass)
{
    if (!m_UnitDependents || !context || !TakenByFamily(*context, *this)) return;
    runtime::ParameterCollection* parameters = ElementRuntime::ParametersOf(context);
    if (!parameters) return;
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(*parameters);
    try {
        const int32_t newUnit = platform::CLng(TransientValue);
        // A copy: a notification may register or remove dependents while we walk.
        std::vector<std::shared_ptr<clsDataElement>> dependents;
        for (const std::string& name : m_UnitDependents->Names())
            if (auto dependent = ElementRuntime::FindElement(*parameters, name))
                dependents.push_back(std::move(dependent));
        // An upload replaces what it reads: a value that cannot follow the unit the device gives is lacked
        // until the device's own value comes.
        const bool uploading = ElementRuntime::UploadRunning(context);
        if (pass == UnitPass::WholeFamily && !uploading) RefuseUnitNotFollowed(*context, units, dependents, newUnit);
        for (const auto& dependent : dependents) {
            // A member stands in the family's unit: one of a whole set that cannot be given in it (a
            // value beyond what the unit holds, a value of another quantity) is lacked, in that unit.
            // One with no unit yet (a new object) takes the unit whatever it holds.
            const bool noUnitYet = dependent->nUnit == 0;
            const bool replaced = dependent->ReplacedByDocumentIn(*context, newUnit);
            const bool follows =
                noUnitYet || (!DTMHelpers::ValueNotInUnit(units, *dependent, newUnit) &&
                              DTMHelpers::UnitsConvert(units, dependent->nUnit, newUnit) &&
                              !(replaced && DTMHelpers::ValueNotStoredInUnit(*context, *dependent, newUnit)));
            try {
                if (follows)
                    DTMHelpers::ChangeElementUnit(units, *dependent, newUnit);
                else if ((pass == UnitPass::EachThatCan || replaced || uploading) && dependent->nUnit != 0)
                    dependent->LackUnitNotFollowed(context, newUnit);
                else
                    continue;
            } catch (const std::exception&) {
                continue;
            }
            ElementRuntime::NotifyChanged(*parameters, dependent);
        }
    } catch (const UnitNotFollowed&) {
        throw;
    } catch (const std::exception&) {
        // A failure outside one element's move (no unit code, no unit table) ends the pass.
    }
}

// The whole family follows a unit or none of it: when one value cannot be stored in the new unit as
// it passes its check now, the unit goes back to the one the family stands in and the change is
// refused, naming the value.
void clsDataElement::RefuseUnitNotFollowed(DTMContext& context, const HartUnitTable* units,
                                           const std::vector<std::shared_ptr<clsDataElement>>& dependents,
                                           int32_t newUnit)
{
    for (const auto& dependent : dependents) {
        if (!DTMHelpers::ValueNotStoredInUnit(context, *dependent, newUnit) ||
            dependent->ReplacedByDocumentIn(context, newUnit))
            continue;
        const std::optional<runtime::ExchangeFailure> refusal =
            DownloadCheck::UnitChangeRefusal(context, *this, newUnit);
        const std::optional<int32_t> kept = FamilyUnit(units, dependents, newUnit);
        const Variant previous = kept ? GetTypedValue(Variant(*kept)) : Variant::Null();
        if (!previous.IsNull()) TransientValue = previous;
        throw UnitNotFollowed(refusal ? refusal->reason : Name);
    }
}

// The unit the family stands in before a change to `newUnit`: the one its members hold.
std::optional<int32_t> clsDataElement::FamilyUnit(const HartUnitTable* units,
                                                  const std::vector<std::shared_ptr<clsDataElement>>& dependents,
                                                  int32_t newUnit)
{
    for (const auto& dependent : dependents) {
        const int32_t unit = dependent->nUnit;
        if (unit != newUnit && unit != 0 && DTMHelpers::UnitsConvert(units, unit, newUnit)) return unit;
    }
    return std::nullopt;
}

bool clsDataElement::ReplacedByDocumentIn(DTMContext& context, int32_t newUnit)
{
    if (!m_GivenByDocument || newUnit < 0 || newUnit > 255) return false;
    const uint8_t unit = nUnit;
    nUnit = static_cast<uint8_t>(newUnit);
    bool fits = false;
    try {
        fits = !InitialValueInUnit(&context).IsNull();
    } catch (const std::exception&) {
    }
    nUnit = unit;
    return fits;
}

// A value of a whole set that cannot be given in its family's unit: the element takes the unit with its
// initial value and is lacked, as a value the project does not hold.
void clsDataElement::LackUnitNotFollowed(DTMContext* context, int32_t newUnit)
{
    if (newUnit < 0 || newUnit > 255) platform::VbError::Raise(platform::vbErrOverflow, "ChangeElementUnit");
    const uint8_t unit = nUnit;
    nUnit = static_cast<uint8_t>(newUnit);
    Variant initial;
    try {
        initial = InitialValueInUnit(context);
    } catch (const std::exception&) {
        nUnit = unit;
        throw;
    }
    TransientValue = initial;
    DeviceValue = Variant();
    PersistentValue = Variant();
    MarkNotHeld();
}

void clsDataElement::UpdateCoupledParameter(DTMContext* context)
{
    if (!m_Coupled || (IsUnit() && (!context || !TakenByFamily(*context, *this)))) return;
    runtime::ParameterCollection* parameters = ElementRuntime::ParametersOf(context);
    if (!parameters) return;
    try {
        const std::vector<std::string> names = m_Coupled->Names();
        for (const std::string& name : names) {
            std::shared_ptr<clsDataElement> coupled = ElementRuntime::FindElement(*parameters, name);
            if (!coupled) continue;
            coupled->TransientValue = TransientValue;
            coupled->DeviceValue = DeviceValue;
            coupled->PersistentValue = PersistentValue;
            coupled->StatusFlags(StatusFlags());
            ElementRuntime::NotifyChanged(*parameters, coupled);
        }
    } catch (const std::exception&) {
        // The first failure ends the pass.
    }
}

void clsDataElement::UpdateOptionalDependedParameter(ParameterCollection& Parameters, bool bInitiate)
{
    if (!m_OptionalDependents) return;
    try {
        const std::vector<std::string> names = m_OptionalDependents->Names();
        for (const std::string& name : names) {
            std::shared_ptr<clsDataElement> dependent = ElementRuntime::FindElement(Parameters, name);
            if (!dependent) continue;
            dependent->ParamOptional(true);
            dependent->InUse(InUse());
            if (!bInitiate) ElementRuntime::NotifyChanged(Parameters, dependent);
        }
    } catch (const std::exception&) {
        // The first failure ends the pass.
    }
}

std::shared_ptr<clsDataElement> clsDataElement::GetParentParameter(ParameterCollection& Parameters) const
{
    if (Name.size() < 2) return nullptr;
    // The last "/" before the last character: a group and its members share the parent.
    const size_t p = Name.rfind('/', Name.size() - 2);
    if (p == std::string::npos || p + 1 < 2) return nullptr;
    return ElementRuntime::FindElement(Parameters, Name.substr(0, p + 1));
}

std::optional<std::vector<std::shared_ptr<clsDataElement>>> clsDataElement::GetParentParameterCollection(
    ParameterCollection& Parameters, const clsDataElement& da) const
{
    if (!da.Name.empty() && da.Name.back() == '/') return ElementRuntime::GroupMembers(Parameters, da.Name);
    std::shared_ptr<clsDataElement> parent = GetParentParameter(Parameters);
    if (!parent) return std::nullopt;
    return ElementRuntime::GroupMembers(Parameters, parent->Name);
}

}  // namespace tolvane
