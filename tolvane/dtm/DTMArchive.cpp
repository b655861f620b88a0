/*
 * Implements the persistence calls with empty bodies, so no state is read or written.
 */
#include "tolvane/dtm/DTMArchive.h"

namespace tolvane {

void DTMArchive::InitNew(runtime::DTMContext* /*context*/) {}
void DTMArchive::ReadFromPropBag(const platform::PropertyBag& /*bag*/) {}
void DTMArchive::WriteToPropBag(platform::PropertyBag& /*bag*/) {}

}  // namespace tolvane
