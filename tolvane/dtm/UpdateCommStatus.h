#pragma once
// The communication state the page host shows: the DTM-local element "CommStatus".
#include <cstdint>

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Codes: 1 communication set, 3 connection validated, 4 connection cancelled at validation,
// 5 release prepared, 6 released, 7 aborted; 0 takes the runtime's own communication state
// (its state 0 becomes 6, 1 to 5 stay, anything else leaves 0). A changed value is announced, to
// the user interfaces only while a transfer runs, else to the data set. Nothing without a context,
// data set or element.
void UpdateCommStatus(runtime::DTMContext* context, int32_t code);

}  // namespace tolvane
