#include "tolvane/rules/UserUnits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/AddedUnits.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// The user units of the data model's added units, in their order.
constexpr size_t kUserUnitCount = std::ranges::count_if(kAddedUnits, &AddedUnit::IsUserUnit);
constexpr std::array<UserUnitQuantity, kUserUnitCount> kQuantities = [] {
    std::array<UserUnitQuantity, kUserUnitCount> quantities{};
    size_t row = 0;
    for (const AddedUnit& u : kAddedUnits)
        if (u.IsUserUnit())
            quantities[row++] = {u.unitElement,   u.code,        u.standardCodes,
                                 u.factorElement, u.textElement, u.helpKey};
    return quantities;
}();

// The unit table converts with the factor both ways: a factor that is not a number above 0 would lose
// every value of the quantity (divisions by 0 or by infinity) or flip its sign.
bool Registrable(float factor)
{
    return factor > 0.0f && std::isfinite(factor);
}

runtime::HartUnitTable& UnitTable(const RuleRun& run)
{
    auto model = std::dynamic_pointer_cast<clsDataModel>(run.Parameters().DataModel());
    if (!model)
        throw platform::VbError(platform::vbErrTypeMismatch, "VeltrumDataModel_2",
                                "the data model has no unit table");
    return model->HartUnits();
}

void Register(runtime::HartUnitTable& units, const UserUnitQuantity& quantity,
              const platform::Variant& factorValue, const platform::Variant& textValue,
              runtime::DTMContext& context)
{
    const float factor = platform::CSng(factorValue);
    const std::string text = platform::CStr(textValue);
    if (!Registrable(factor)) {
        WriteTrace("VeltrumDataModel_2-RegisterUserUnit",
                   "User unit " + std::to_string(quantity.UserCode) + " not registered, factor " +
                       platform::CStr(platform::Variant(factor)) + " is not above 0; it keeps its factor " +
                       "and takes the text \"" + text + "\"",
                   context);
        // No value is taken in or into it while its factor is none (UserUnitUndefined), but it is named and
        // read by the text the project holds, not by the one it was registered with.
        if (units.IsKnown(quantity.UserCode)) units.SetUnitText(quantity.UserCode, text);
        return;
    }
    units.AddUnit(quantity.UserCode, static_cast<double>(factor), 0, 0, text, std::string(quantity.HelpKey));
}

}  // namespace

std::span<const UserUnitQuantity> UserUnitQuantities()
{
    return kQuantities;
}

void RegisterUserUnit(const RuleRun& run, const UserUnitQuantity& quantity)
{
    Register(UnitTable(run), quantity, run.ValueOf(quantity.FactorElement), run.ValueOf(quantity.TextElement),
             run.Context());
}

std::optional<runtime::HartUnit> UserUnitRegistration(const RuleRun& run, const UserUnitQuantity& quantity)
{
    const runtime::HartUnit* unit = UnitTable(run).Find(quantity.UserCode);
    if (!unit) return std::nullopt;
    return *unit;
}

void RestoreUserUnit(const RuleRun& run, const runtime::HartUnit& registered)
{
    UnitTable(run).AddUnit(registered.code, registered.factor, registered.offset,
                           static_cast<int32_t>(registered.quantity), registered.text, registered.helpKey);
}

void RegisterUserUnits(runtime::DTMContext& context, runtime::HartUnitTable& units)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const UserUnitQuantity& quantity : kQuantities) {
        const auto factor = parameters.Find(std::string(quantity.FactorElement));
        const auto text = parameters.Find(std::string(quantity.TextElement));
        if (!factor || !text) continue;
        try {
            Register(units, quantity, factor->GetTransientValue(), text->GetTransientValue(), context);
        } catch (const platform::VbError&) {
            // not a number: the unit keeps its last registration
        }
    }
}

void RegisterStoredUserUnits(runtime::DTMContext& context, runtime::HartUnitTable& units,
                             platform::PropertyBag& bag)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const UserUnitQuantity& quantity : kQuantities)
        for (const std::string_view name : {quantity.FactorElement, quantity.TextElement})
            if (const auto element = parameters.Find(std::string(name)))
                element->ReadFromPropBag(bag, &context);
    RegisterUserUnits(context, units);
    MarkUserUnitsNotStated(context, units, bag);
}

std::optional<UndefinedUnit> UserUnitUndefined(runtime::DTMContext& context, int32_t code)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const auto element = [&](std::string_view name) {
        return std::dynamic_pointer_cast<clsDataElement>(parameters.Find(std::string(name)));
    };
    for (const UserUnitQuantity& quantity : kQuantities) {
        if (quantity.UserCode != code) continue;
        const auto factor = element(quantity.FactorElement);
        const auto text = element(quantity.TextElement);
        if (!factor || !text) return std::nullopt;
        // A factor or text the project marks as not in the device, where the rules show it, is lacked for
        // that mark.
        if (factor->LackedAsStatedNotValid()) return UndefinedUnit{UndefinedUnit::FactorNotInDevice, factor};
        if (factor->FellBackOnLoad()) return UndefinedUnit{UndefinedUnit::FactorNotHeld, factor};
        if (text->LackedAsStatedNotValid()) return UndefinedUnit{UndefinedUnit::TextNotInDevice, text};
        if (text->FellBackOnLoad()) return UndefinedUnit{UndefinedUnit::TextNotHeld, text};
        try {
            if (!Registrable(platform::CSng(factor->TransientValue)))
                return UndefinedUnit{UndefinedUnit::FactorNotAboveZero, factor};
        } catch (const platform::VbError&) {
            return UndefinedUnit{UndefinedUnit::FactorNotAboveZero, factor};
        }
        // Selected, the unit's numbers go to the device as they stand: the device's factor gives them
        // their size, and one the project marks as not in the device is none the project holds.
        const auto unit = element(quantity.UnitElement);
        bool selected = false;
        try {
            selected = unit && platform::CLng(unit->TransientValue) == code;
        } catch (const platform::VbError&) {
            // a unit element that holds no code selects none
        }
        if (selected && factor->NotValidWithObject(parameters))
            return UndefinedUnit{UndefinedUnit::FactorNotInDevice, factor};
        // The text the same: marked on its own line or its object's, the device names the unit by its own.
        if (selected && text->NotValidWithObject(parameters))
            return UndefinedUnit{UndefinedUnit::TextNotInDevice, text};
        return std::nullopt;
    }
    return std::nullopt;
}

bool UserUnitDefined(runtime::DTMContext& context, int32_t code)
{
    return !UserUnitUndefined(context, code);
}

void MarkUserUnitsNotStated(runtime::DTMContext& context, runtime::HartUnitTable& units,
                            const platform::PropertyBag& bag)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const auto held = [&](std::string_view name) {
        const auto element = std::dynamic_pointer_cast<clsDataElement>(parameters.Find(std::string(name)));
        return element && element->HoldingIn(bag, units) == clsDataElement::Holding::Held;
    };
    // The factor of the selected user unit that the project marks as not present in the device is left
    // out by a download, which writes the numbers in that unit: the device's own factor, not the
    // project's, gives them their size; so is its text, and the device's own names the unit. (A number
    // stored in an unselected user unit is written in the selected one, converted by the project's factor.)
    const auto leftOut = [&](const UserUnitQuantity& quantity) {
        const auto marked = [&](std::string_view name) {
            const auto element =
                std::dynamic_pointer_cast<clsDataElement>(parameters.Find(std::string(name)));
            return element && element->StatedNotValidWithObject(bag, parameters);
        };
        if (!marked(quantity.FactorElement) && !marked(quantity.TextElement)) return false;
        try {
            return platform::CLng(bag.ReadProperty(std::string(quantity.UnitElement))) == quantity.UserCode;
        } catch (const std::exception&) {
            return false;
        }
    };
    for (const UserUnitQuantity& quantity : kQuantities) {
        if (!parameters.Find(std::string(quantity.FactorElement))) continue;
        bool stated = held(quantity.FactorElement) && held(quantity.TextElement) && !leftOut(quantity);
        try {
            stated =
                stated && Registrable(platform::CSng(bag.ReadProperty(std::string(quantity.FactorElement))));
        } catch (const platform::VbError&) {
            stated = false;
        }
        if (!stated) units.MarkNotStated(quantity.UserCode);
    }
}

}  // namespace tolvane::VeltrumDataModel_2
