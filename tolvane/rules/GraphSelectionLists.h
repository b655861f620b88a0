#pragma once
// The value lists of the trend's two graph selections, chosen by the slots that carry a current output.
namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumReadWriteIniFiles {

void SelectGraphSelectionLists(runtime::DTMContext& Context);

}  // namespace tolvane::VeltrumReadWriteIniFiles
