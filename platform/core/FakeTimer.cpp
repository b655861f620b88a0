#include "platform/core/FakeTimer.h"

#include <stdexcept>

namespace platform {

FakeTimer::FakeTimer(std::shared_ptr<FakeClock> clock) : clock_(std::move(clock))
{
    if (!clock_) throw std::invalid_argument("FakeTimer needs a clock");
    id_ = clock_->Register(this);
}

FakeTimer::~FakeTimer()
{
    clock_->Unregister(id_);
}

void FakeTimer::Rearm()
{
    due_ = clock_->TickMs() + interval_;
}

void FakeTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    Rearm();
}

void FakeTimer::SetEnabled(bool enabled)
{
    if (enabled && enabled_) return;  // a running timer keeps its countdown
    enabled_ = enabled;
    if (enabled_) Rearm();
}

void FakeTimer::Fire(int64_t at)
{
    due_ = at + interval_;
    ++fireCount_;
    Timer.Raise();  // may destroy this timer: nothing may touch members after it
}

}  // namespace platform
