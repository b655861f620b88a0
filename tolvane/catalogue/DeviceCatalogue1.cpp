/*
 * Hands the first builder's joined sections to the interpreter, which creates their elements in
 * the context's parameter collection.
 */
#include "tolvane/catalogue/DeviceCatalogue1.h"

#include "runtime/DTMContext.h"
#include "tolvane/catalogue/CatalogueInterpreter.h"
#include "tolvane/catalogue/CatalogueTable.h"

namespace tolvane::VeltrumDataModel_1 {

void CreateDeviceCatalogue1(runtime::DTMContext& Context)
{
    RunCatalogueSections(Context.Parameters(), DeviceCatalogue1Sections());
}

}  // namespace tolvane::VeltrumDataModel_1
