#pragma once
// The data-set lock of the DTM's top-level user interfaces (the main user interface and the function
// windows): the first one opened asks for it, the last one released gives it back.
#include <functional>
#include <string>

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Asks for the data-set lock; a refused lock makes the DTM's user interfaces read-only.
void TakeDataSetLock(runtime::DTMContext& context);

// Called after the caller has unregistered: when no user interface is left, unlocks the data set
// (unless another client or the user interfaces hold it) and unlocks the user interfaces. `trace`
// gets the text of what was done.
void GiveBackDataSetLockIfLast(runtime::DTMContext& context,
                               const std::function<void(const std::string&)>& trace);

}  // namespace tolvane
