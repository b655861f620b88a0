#include "tolvane/catalogue/DeviceCatalogue1.h"

#include "runtime/DTMContext.h"

namespace tolvane::VeltrumDataModel_1 {

// PENDING: the device objects of the first builder come with the catalogue.
void CreateDeviceCatalogue1(runtime::DTMContext&) {}

}  // namespace tolvane::VeltrumDataModel_1
