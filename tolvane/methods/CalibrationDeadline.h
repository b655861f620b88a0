#pragma once
// The deadline of a delayed calibration as a file time (100-nanosecond intervals, in two 32-bit
// halves, low half first) and the seconds left until it.
#include <cstdint>

#include "platform/core/Variant.h"

namespace tolvane::CalibrationDeadline {

struct FileTime {
    uint32_t low = 0;
    uint32_t high = 0;
};

// The longest run time taken from the device; a larger announced time is cut to it.
inline constexpr int32_t kMaxDelaySeconds = 600;

// The platform clock as a file time. Only differences are used, so the monotonic tick count serves:
// a change of the wall clock cannot stretch or cut a running wait.
FileTime Now();
// `now` plus `seconds`, the sum kept exact (a carry out of the low half goes into the high half).
FileTime ComputeDeadline(FileTime now, int32_t seconds);
FileTime ComputeDeadline(int32_t seconds);
// Positive before the deadline, negative after it.
float SecondsLeft(FileTime deadline, FileTime now);
float SecondsLeft(FileTime deadline);
// The device's delay time (tenths of a second) in whole seconds, remainder dropped, within
// 0 to kMaxDelaySeconds; a value that is no number counts as 0.
int32_t DelaySeconds(const platform::Variant& tenths);

}  // namespace tolvane::CalibrationDeadline
