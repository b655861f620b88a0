#pragma once
// The unit change of a data element's values, part of the DTMHelpers module.
#include <cstdint>

namespace runtime {
class HartUnitTable;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::DTMHelpers {

// Converts the element's device, transient and persistent values from its unit to `newUnit` with the
// data model's unit table and sets nUnit. Code 252 (unknown unit) is never converted. Raises a
// VbError (overflow) for a code outside 0-255 before anything changes, and (object not set) when a
// conversion is due and no table is given.
void ChangeElementUnit(const runtime::HartUnitTable* units, clsDataElement& element, int32_t newUnit);

}  // namespace tolvane::DTMHelpers
