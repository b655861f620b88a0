/*
 * Passes the context on to ApplyGraphSelectionLists and adds no logic of its own.
 */
#include "tolvane/rules/GraphSelectionLists.h"

#include "runtime/DTMContext.h"
#include "tolvane/rules/HardwareValueLists.h"

namespace tolvane::VeltrumReadWriteIniFiles {

void SelectGraphSelectionLists(runtime::DTMContext& Context)
{
    ApplyGraphSelectionLists(Context);
}

}  // namespace tolvane::VeltrumReadWriteIniFiles
