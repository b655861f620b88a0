#include "tolvane/rules/HardwareValueLists.h"

#include "runtime/DTMContext.h"

namespace tolvane::VeltrumReadWriteIniFiles {

// PENDING: the slot elements come with the catalogue and the rules.
void SelectHardwareValueLists(runtime::DTMContext&) {}

}  // namespace tolvane::VeltrumReadWriteIniFiles
