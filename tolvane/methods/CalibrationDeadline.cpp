/*
 * Turns a delay from the device into a deadline and a deadline into seconds left. The two 32-bit
 * halves are joined to 64 bits for the arithmetic and split again for storage.
 */
#include "tolvane/methods/CalibrationDeadline.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"

namespace tolvane::CalibrationDeadline {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMs = 10'000;
// 1 January 1970 as a file time: the tick count is placed there so the halves look like a real date.
constexpr uint64_t kTickBase = 116'444'736'000'000'000ULL;

uint64_t Whole(FileTime t)
{
    return (static_cast<uint64_t>(t.high) << 32) | t.low;
}

FileTime Halves(uint64_t value)
{
    return {static_cast<uint32_t>(value & 0xFFFFFFFFu), static_cast<uint32_t>(value >> 32)};
}

}  // namespace

FileTime Now()
{
    const int64_t ms = platform::Services::Current().Clock().TickMs();
    return Halves(kTickBase + static_cast<uint64_t>(ms) * kTicksPerMs);
}

FileTime ComputeDeadline(FileTime now, int32_t seconds)
{
    // One second adds 10,000,000 ticks: a low half of 4,294,000,000 becomes 9,032,704 and the high
    // half grows by 1.
    return Halves(Whole(now) + static_cast<uint64_t>(static_cast<int64_t>(seconds) * kTicksPerSecond));
}

FileTime ComputeDeadline(int32_t seconds)
{
    return ComputeDeadline(Now(), seconds);
}

float SecondsLeft(FileTime deadline, FileTime now)
{
    // The unsigned difference wraps once the deadline has passed, and the signed cast turns it
    // negative: 20,000,000 ticks late gives -2.0.
    const auto difference = static_cast<int64_t>(Whole(deadline) - Whole(now));
    return static_cast<float>(static_cast<double>(difference) / kTicksPerSecond);
}

float SecondsLeft(FileTime deadline)
{
    return SecondsLeft(deadline, Now());
}

int32_t DelaySeconds(const platform::Variant& tenths)
{
    if (!platform::IsNumeric(tenths)) return 0;
    const int32_t value = platform::CLng(tenths);
    // For example 125 gives 12, 9 gives 0, 7000 is cut from 700 to 600 and -50 is raised to 0.
    return std::clamp(value / 10, 0, kMaxDelaySeconds);
}

}  // namespace tolvane::CalibrationDeadline
