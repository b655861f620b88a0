#include "tolvane/catalogue/DeviceCatalogue2.h"

#include "runtime/DTMContext.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelSite.h"

namespace tolvane::VeltrumDataModel_2 {

void CreateDeviceCatalogue2(runtime::DTMContext& Context)
{
    // PENDING: the device objects of the second builder come with the catalogue.
    if (IDataModelSite* site = DataModelSiteOf(Context))
        RebuildUnitCollection(Context.Parameters(), site->UnitCollection());
}

}  // namespace tolvane::VeltrumDataModel_2
