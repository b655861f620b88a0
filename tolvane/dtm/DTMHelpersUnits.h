#pragma once
// The unit change of a data element's values, part of the DTMHelpers module.
#include <cstdint>
#include <optional>

#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
class HartUnitTable;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::DTMHelpers {

// Converts the element's device, transient and persistent values from its unit to `newUnit` with the
// data model's unit table and sets nUnit. Raises a VbError before anything changes: overflow for a code
// outside 0-255 or a value that cannot be given in the new unit (ValueNotInUnit), object not set when a
// conversion is due and no table is given.
void ChangeElementUnit(const runtime::HartUnitTable* units, clsDataElement& element, int32_t newUnit);

// Whether a value in unit `from` can be given in unit `to`: the same unit, or two units of one quantity
// in the table. A code without a conversion (one that holds no value, a unit without a quantity) converts
// with none.
bool UnitsConvert(const runtime::HartUnitTable* units, int32_t from, int32_t to);

// The first of the element's values (transient, device, stored) that ChangeElementUnit cannot give in
// `newUnit` although its unit converts (UnitsConvert): its single overflows or loses a number that is
// not zero. None when every value can be given in it, when none is due, or when the units do not
// convert at all.
const platform::Variant* ValueNotInUnit(const runtime::HartUnitTable* units, const clsDataElement& element,
                                        int32_t newUnit);

// `value` of the element in unit `from` as the element would keep it in unit `to` (a single, or a double
// for a double): none when that cannot keep it or the units do not convert. A value that is no number, or
// equal units, give the value as it is.
std::optional<platform::Variant> ValueInUnit(const runtime::HartUnitTable* units, const clsDataElement& element,
                                             const platform::Variant& value, int32_t from, int32_t to);

// ValueNotInUnit, and beside it the element's value as it would be stored in `newUnit` (converted and
// rounded to its type) judged by the element's check in that unit: a value that passes its check now
// and would fail it there is named. The element is left as it was.
const platform::Variant* ValueNotStoredInUnit(runtime::DTMContext& context, clsDataElement& element,
                                              int32_t newUnit);

}  // namespace tolvane::DTMHelpers
