/*
 * Adds up the shares of device time on demand, so swapping clocks loses none.
 */
#include "frame/sim/SimClock.h"

namespace frame {

void SimClock::Attach(std::shared_ptr<const platform::IClock> clock)
{
    // Bank the old clock's share before its start is overwritten, or time would jump back.
    if (clock_) advancedMs_ += clock_->TickMs() - attachedAtMs_;
    clock_ = std::move(clock);
    attachedAtMs_ = clock_ ? clock_->TickMs() : 0;
}

void SimClock::Advance(int64_t milliseconds)
{
    if (milliseconds > 0) advancedMs_ += milliseconds;
}

int64_t SimClock::NowMs() const
{
    const int64_t wireMs = wireBits_ * 1000 / WireTime::kBitRate;
    const int64_t clockMs = clock_ ? clock_->TickMs() - attachedAtMs_ : 0;
    return wireMs + advancedMs_ + clockMs;
}

}  // namespace frame
