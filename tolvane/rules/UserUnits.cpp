#include "tolvane/rules/UserUnits.h"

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
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr int16_t kVolumeFlowCodes[] = {24, 17, 138, 28, 131, 19, 26, 15, 130, 22, 16, 136, 137, 18, 30};
constexpr int16_t kMassFlowCodes[] = {70, 71, 72, 73, 74, 75, 77, 78, 80, 81, 82, 84, 85, 87};
constexpr int16_t kVolumeCodes[] = {241, 41, 236, 43, 113, 112, 111, 40, 42};
constexpr int16_t kMassCodes[] = {240, 60, 61, 62, 125, 63, 64, 65};
constexpr int16_t kDensityCodes[] = {92, 96, 94, 93};

constexpr UserUnitQuantity kQuantities[] = {
    {"p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss", 245, kVolumeFlowCodes,
     "p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss",
     "p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss", "volume_flow_help"},
    {"p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss", 247, kMassFlowCodes,
     "p32397_32_user_unit_faktor_massefluss/p32397_32_user_unit_faktor_massefluss",
     "p32399_32_user_unit_text_massefluss/p32399_32_user_unit_text_massefluss", "mass_flow_help"},
    {"p42198_32_einheitxvolumen/p42198_32_einheitxvolumen", 242, kVolumeCodes,
     "p32381_32_user_unit_factor_volume/p32381_32_user_unit_factor_volume",
     "p32383_32_user_unit_text_volume/p32383_32_user_unit_text_volume", "volume_help"},
    {"p42199_32_einheitxmasse/p42199_32_einheitxmasse", 244, kMassCodes,
     "p32385_32_user_unit_factor_mass/p32385_32_user_unit_factor_mass",
     "p32387_32_user_unit_text_mass/p32387_32_user_unit_text_mass", "mass_help"},
    {"p42197_32_einheitxdichte/p42197_32_einheitxdichte", 248, kDensityCodes,
     "p32401_32_user_unit_faktor_dichte/p32401_32_user_unit_faktor_dichte",
     "p32403_32_user_unit_text_dichte/p32403_32_user_unit_text_dichte", "density_help"},
};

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
                       platform::CStr(platform::Variant(factor)) + " is not above 0",
                   context);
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
    // project's, gives them their size. (A number stored in an unselected user unit is written in the
    // selected one, converted by the project's factor.)
    const auto leftOut = [&](const UserUnitQuantity& quantity) {
        const auto factor =
            std::dynamic_pointer_cast<clsDataElement>(parameters.Find(std::string(quantity.FactorElement)));
        if (!factor || (factor->StoredFlags(bag).value_or(0) & StatusBits::Validity) != 0) return false;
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
