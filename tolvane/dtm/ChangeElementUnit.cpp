#include <array>
#include <cmath>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/ElementRuntime.h"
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

bool Convertible(int32_t oldUnit, int32_t newUnit)
{
    return oldUnit != newUnit && oldUnit != runtime::kUnknownUnit && newUnit != runtime::kUnknownUnit;
}

// `value` in the new unit as the element keeps it, a single; false when the single cannot keep it: the
// conversion fails or overflows, or a number that is not zero would lose its precision or become 0.
bool InNewUnit(const runtime::HartUnitTable& units, const Variant& value, int32_t oldUnit, int32_t newUnit,
               Variant& result)
{
    try {
        const double d = ElementRuntime::Convert(units, platform::CDbl(value), oldUnit, newUnit);
        if (!std::isfinite(d)) return false;
        const float f = platform::CSng(Variant(d));
        if (d != 0.0 && !std::isnormal(f)) return false;
        result = Variant(f);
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

}  // namespace

bool UnitsConvert(const runtime::HartUnitTable* units, int32_t from, int32_t to)
{
    if (!Convertible(from, to)) return true;
    try {
        return units && std::isfinite(ElementRuntime::Convert(*units, 1.0, from, to));
    } catch (const platform::VbError&) {
        return false;
    }
}

const Variant* ValueNotInUnit(const runtime::HartUnitTable* units, const clsDataElement& element,
                              int32_t newUnit)
{
    if (!Convertible(element.nUnit, newUnit) || !UnitsConvert(units, element.nUnit, newUnit)) return nullptr;
    for (const Variant* value : {&element.TransientValue, &element.DeviceValue, &element.PersistentValue}) {
        Variant ignored;
        if (Converted(*value) && !InNewUnit(UnitsFor(units), *value, element.nUnit, newUnit, ignored))
            return value;
    }
    return nullptr;
}

void ChangeElementUnit(const runtime::HartUnitTable* units, clsDataElement& element, int32_t newUnit)
{
    // Checked first so that a bad code cannot leave converted values under the old unit.
    if (newUnit < 0 || newUnit > 255) platform::VbError::Raise(platform::vbErrOverflow, "ChangeElementUnit");
    const int32_t oldUnit = element.nUnit;
    if (newUnit == oldUnit) return;
    if (Convertible(oldUnit, newUnit)) {
        // Every value is converted before one is stored: the element moves whole or not at all.
        const std::array<Variant*, 3> values = {&element.DeviceValue, &element.TransientValue,
                                                &element.PersistentValue};
        std::array<Variant, 3> results;
        for (size_t i = 0; i < values.size(); ++i) {
            results[i] = *values[i];
            if (Converted(*values[i]) && !InNewUnit(UnitsFor(units), *values[i], oldUnit, newUnit, results[i]))
                platform::VbError::Raise(platform::vbErrOverflow, "ChangeElementUnit");
        }
        for (size_t i = 0; i < values.size(); ++i) *values[i] = results[i];
    }
    element.nUnit = static_cast<uint8_t>(newUnit);
}

}  // namespace tolvane::DTMHelpers
