#include <array>
#include <cfloat>
#include <cmath>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/HartUnitTable.h"
#include "runtime/DTMContext.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DTMHelpersUnits.h"

namespace tolvane::DTMHelpers {

using platform::Variant;

namespace {

bool Converted(const Variant& value)
{
    return !value.IsEmpty() && platform::IsNumeric(value) && !IsInvalidFloat(value);
}

// `value` in the new unit as the element keeps it (a double for a double, else a single); false when
// that cannot keep it: the conversion fails or overflows, or a number that is not zero would become 0.
bool InNewUnit(const runtime::HartUnitTable& units, const clsDataElement& element, const Variant& value,
               int32_t oldUnit, int32_t newUnit, Variant& result)
{
    try {
        const double d = ElementRuntime::Convert(units, platform::CDbl(value), oldUnit, newUnit);
        if (!std::isfinite(d)) return false;
        if (d == 0.0 && platform::CDbl(value) != 0.0) return false;
        if (element.ValueType == ValueTypes::Double) {
            result = Variant(d);
            return true;
        }
        if (std::fabs(d) > FLT_MAX) return false;
        if (!HartCoding::SingleHolds(d)) return false;
        result = Variant(static_cast<float>(d));
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

const runtime::HartUnitTable& UnitsFor(const runtime::HartUnitTable* units)
{
    if (!units) platform::VbError::Raise(platform::vbErrObjectNotSet, "ChangeElementUnit");
    return *units;
}

// `value` of the element in the new unit: from the device's coding where the element holds it and
// `value` is its value held (so that no conversion of a rounded number rounds it again), else converted.
// False when the new unit cannot keep it.
bool ValueInNewUnit(const runtime::HartUnitTable* units, const clsDataElement& element, bool coded,
                    const Variant& value, int32_t newUnit, Variant& result)
{
    if (coded && value.SameAs(element.TransientValue)) {
        const std::optional<Variant> shown = HartCoding::CodingShownIn(units, element, *element.Coding(), newUnit);
        if (!shown) return false;
        result = *shown;
        return true;
    }
    return InNewUnit(UnitsFor(units), element, value, element.nUnit, newUnit, result);
}

}  // namespace

bool UnitsConvert(const runtime::HartUnitTable* units, int32_t from, int32_t to)
{
    if (from == to) return true;
    try {
        return units && std::isfinite(ElementRuntime::Convert(*units, 1.0, from, to));
    } catch (const platform::VbError&) {
        return false;
    }
}

const Variant* ValueNotInUnit(const runtime::HartUnitTable* units, const clsDataElement& element,
                              int32_t newUnit)
{
    if (element.nUnit == newUnit || !UnitsConvert(units, element.nUnit, newUnit)) return nullptr;
    const bool coded = HartCoding::CodingHolds(units, element);
    for (const Variant* value : {&element.TransientValue, &element.DeviceValue, &element.PersistentValue}) {
        Variant ignored;
        if (Converted(*value) && !ValueInNewUnit(units, element, coded, *value, newUnit, ignored)) return value;
    }
    return nullptr;
}

std::optional<Variant> ValueInUnit(const runtime::HartUnitTable* units, const clsDataElement& element,
                                   const Variant& value, int32_t from, int32_t to)
{
    if (!Converted(value) || from == to) return value;
    if (!UnitsConvert(units, from, to)) return std::nullopt;
    Variant result;
    if (!InNewUnit(UnitsFor(units), element, value, from, to, result)) return std::nullopt;
    return result;
}

const Variant* ValueNotStoredInUnit(runtime::DTMContext& context, clsDataElement& element, int32_t newUnit)
{
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(&context);
    if (const Variant* value = ValueNotInUnit(units, element, newUnit)) return value;
    if (element.nUnit == newUnit || !UnitsConvert(units, element.nUnit, newUnit)) return nullptr;
    const Variant& value = element.TransientValue;
    if (!Converted(value) || (element.StatusFlags() & StatusBits::InputErrorMask) != 0) return nullptr;
    // A value that passes its check now must pass it as it will be stored in the new unit.
    if (element.CalcParamErrorFlags(&context, value) != 0) return nullptr;
    std::optional<Variant> converted;
    if (HartCoding::CodingHolds(units, element))
        converted = HartCoding::CodingShownIn(units, element, *element.Coding(), newUnit);
    else
        converted = ValueInUnit(units, element, value, element.nUnit, newUnit);
    if (!converted) return &value;
    const uint8_t unit = element.nUnit;
    element.nUnit = static_cast<uint8_t>(newUnit);
    int32_t check = 0;
    try {
        check = element.CalcParamErrorFlags(&context, *converted);
    } catch (...) {
        element.nUnit = unit;
        throw;
    }
    element.nUnit = unit;
    return check != 0 ? &value : nullptr;
}

void ChangeElementUnit(const runtime::HartUnitTable* units, clsDataElement& element, int32_t newUnit)
{
    // Checked first so that a bad code cannot leave converted values under the old unit.
    if (newUnit < 0 || newUnit > 255) platform::VbError::Raise(platform::vbErrOverflow, "ChangeElementUnit");
    const int32_t oldUnit = element.nUnit;
    if (newUnit == oldUnit) return;
    // Every value is converted before one is stored: the element moves whole or not at all. The device's
    // value held with its coding is taken from the coding, so that the device's bytes stay its value.
    const bool coded = HartCoding::HoldsOwnCoding(units, element);
    const std::array<Variant*, 3> values = {&element.DeviceValue, &element.TransientValue,
                                            &element.PersistentValue};
    std::array<Variant, 3> results;
    for (size_t i = 0; i < values.size(); ++i) {
        results[i] = *values[i];
        if (Converted(*values[i]) && !ValueInNewUnit(units, element, coded, *values[i], newUnit, results[i]))
            platform::VbError::Raise(platform::vbErrOverflow, "ChangeElementUnit");
    }
    for (size_t i = 0; i < values.size(); ++i) *values[i] = results[i];
    element.nUnit = static_cast<uint8_t>(newUnit);
}

}  // namespace tolvane::DTMHelpers
