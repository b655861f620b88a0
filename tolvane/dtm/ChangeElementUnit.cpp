#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DTMHelpersUnits.h"

namespace tolvane::DTMHelpers {

using platform::Variant;

void ChangeElementUnit(const runtime::HartUnitTable* units, clsDataElement& element, int32_t newUnit)
{
    // Checked first so that a bad code cannot leave converted values under the old unit.
    if (newUnit < 0 || newUnit > 255) platform::VbError::Raise(platform::vbErrOverflow, "ChangeElementUnit");
    const int32_t oldUnit = element.nUnit;
    if (newUnit == oldUnit) return;
    if (oldUnit != runtime::kUnknownUnit && newUnit != runtime::kUnknownUnit) {
        for (Variant* value : {&element.DeviceValue, &element.TransientValue, &element.PersistentValue}) {
            if (value->IsEmpty() || !platform::IsNumeric(*value) || IsInvalidFloat(*value)) continue;
            if (!units) platform::VbError::Raise(platform::vbErrObjectNotSet, "ChangeElementUnit");
            *value = Variant(platform::CSng(
                Variant(ElementRuntime::Convert(*units, platform::CDbl(*value), oldUnit, newUnit))));
        }
    }
    element.nUnit = static_cast<uint8_t>(newUnit);
}

}  // namespace tolvane::DTMHelpers
