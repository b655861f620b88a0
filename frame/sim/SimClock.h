#pragma once
// The simulated device's own time in milliseconds: the time its exchanges take on the loop, plus,
// when a clock is attached, the time that clock has moved since. Without a clock, or with a fake
// one, the device's time is fully deterministic.
#include <cstdint>
#include <memory>

#include "frame/sim/WireTime.h"
#include "platform/core/IClock.h"

namespace frame {

class SimClock {
public:
    // From now on the time the clock moves counts as well; nullptr detaches it.
    void Attach(std::shared_ptr<const platform::IClock> clock);
    void Add(WireTime time)
    {
        if (countWireTime_) wireBits_ += time.bits;
    }
    // False when the exchanges really take their wire time, so that the attached clock counts it.
    void CountWireTime(bool count) { countWireTime_ = count; }
    // Moves the device's time forward by hand (tests, idle time of a frame without a clock).
    void Advance(int64_t milliseconds);
    int64_t NowMs() const;

private:
    std::shared_ptr<const platform::IClock> clock_;
    int64_t attachedAtMs_ = 0;
    int64_t wireBits_ = 0;
    int64_t advancedMs_ = 0;
    bool countWireTime_ = true;
};

}  // namespace frame
