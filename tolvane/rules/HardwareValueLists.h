#pragma once
// The value lists of the hardware elements of slots A to D, chosen by the detected hardware.
namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumReadWriteIniFiles {

void SelectHardwareValueLists(runtime::DTMContext& Context);

}  // namespace tolvane::VeltrumReadWriteIniFiles
