/*
 * Registers the entries of the constant unit table in table order, copying each text and help key
 * into a string.
 */
#include "tolvane/datamodel/AddedUnits.h"

#include <string>

#include "runtime/HartUnitTable.h"

namespace tolvane {

void AddDataModelUnits(runtime::HartUnitTable& units)
{
    for (const AddedUnit& u : kAddedUnits)
        units.AddUnit(u.code, u.factor, 0, static_cast<int32_t>(u.quantity), std::string(u.text),
                      std::string(u.helpKey));
}

}  // namespace tolvane
