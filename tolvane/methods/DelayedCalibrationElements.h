#pragma once
// The temporary elements of a delayed calibration: the calibration-start object read over HART
// command 128 and the delayed-response record read over HART command 131.
#include <string>

#include "tolvane/methods/DelayedCalibrationSetup.h"

namespace runtime {
class DTMContext;
}

namespace tolvane::DelayedCalibrationElements {

inline constexpr const char* kDelayTime = "OBX_DelayTime";
inline constexpr const char* kStatus = "DELAYED_STATUS";
inline constexpr const char* kResult = "ZERO_VAL";
inline constexpr const char* kValueCount = "NO_OF_VAL";

// Defines both unless the start object exists already.
void Define(runtime::DTMContext& context, const DelayedCalibrationSetup& setup);
// Removes both and their unit registrations; what is missing is skipped.
void Remove(runtime::DTMContext& context, const DelayedCalibrationSetup& setup);
bool Defined(runtime::DTMContext& context, const DelayedCalibrationSetup& setup);

}  // namespace tolvane::DelayedCalibrationElements
