/*
 * Runs the sections of the second device catalogue on the parameters of a DTM context and then, if
 * the context has a data model site, rebuilds that site's unit collection.
 */
#include "tolvane/catalogue/DeviceCatalogue2.h"

#include "runtime/DTMContext.h"
#include "tolvane/catalogue/CatalogueInterpreter.h"
#include "tolvane/catalogue/CatalogueTable.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelSite.h"

namespace tolvane::VeltrumDataModel_2 {

void CreateDeviceCatalogue2(runtime::DTMContext& Context)
{
    RunCatalogueSections(Context.Parameters(), DeviceCatalogue2Sections());
    if (IDataModelSite* site = DataModelSiteOf(Context))
        RebuildUnitCollection(Context.Parameters(), site->UnitCollection());
}

}  // namespace tolvane::VeltrumDataModel_2
