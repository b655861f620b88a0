#pragma once
// Value lists chosen by the fitted hardware: the hardware elements of slots A to D by the detected
// modules, and the two trend pen selections by the slots that carry a current output.
namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumReadWriteIniFiles {

// Each slot's hardware element takes the value list numbered by its detection element. Announces
// nothing; a missing element fails to the caller.
void SelectHardwareValueLists(runtime::DTMContext& Context);

// The body of SelectGraphSelectionLists (GraphSelectionLists.h), which hands over to it.
// "GRAF_SELECTION_1" and "GRAF_SELECTION_2" take the list numbered 1 (slot A), 2 (slot B), 4 (slot C)
// for each slot carrying a current output; a pen on a current output that is gone goes back to its
// initial value. Both elements are announced.
void ApplyGraphSelectionLists(runtime::DTMContext& Context);

}  // namespace tolvane::VeltrumReadWriteIniFiles
