#include "tolvane/rules/GraphSelectionLists.h"

#include "runtime/DTMContext.h"

namespace tolvane::VeltrumReadWriteIniFiles {

// PENDING: the graph-selection lists come with the hardware value lists.
void SelectGraphSelectionLists(runtime::DTMContext&) {}

}  // namespace tolvane::VeltrumReadWriteIniFiles
