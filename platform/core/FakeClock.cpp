#include "platform/core/FakeClock.h"

#include <cmath>

#include "platform/core/FakeTimer.h"

namespace platform {

namespace {
constexpr double kMsPerDay = 86400000.0;
constexpr double kDefaultStart = 45306.0 + 10.0 / 24.0;  // 2024-01-15 10:00:00
}  // namespace

FakeClock::FakeClock() : FakeClock(kDefaultStart) {}

FakeClock::FakeClock(double startSerial) : startSerial_(startSerial) {}

FakeClock::~FakeClock() = default;

double FakeClock::Now() const
{
    return startSerial_ + static_cast<double>(tickMs_ - serialBaseTick_) / kMsPerDay;
}

double FakeClock::Today() const
{
    return std::floor(Now());
}

float FakeClock::Timer() const
{
    const double now = Now();
    // Whole milliseconds, so the fraction of the day does not show rounding noise of the serial.
    const double ms = std::round((now - std::floor(now)) * kMsPerDay);
    return static_cast<float>(ms / 1000.0);
}

void FakeClock::SetNow(double serial)
{
    startSerial_ = serial;
    serialBaseTick_ = tickMs_;
}

void FakeClock::Skip(int64_t milliseconds)
{
    if (milliseconds > 0) tickMs_ += milliseconds;
}

void FakeClock::Advance(int64_t milliseconds)
{
    if (milliseconds < 0) return;
    const int64_t until = tickMs_ + milliseconds;
    bool fired = true;
    while (fired) FireNextDue(until, fired);
    tickMs_ = until;
}

// Fires the timer with the earliest due tick not after `until` (ties: the older timer first).
void FakeClock::FireNextDue(int64_t until, bool& fired)
{
    fired = false;
    FakeTimer* next = nullptr;
    for (auto& [id, timer] : timers_) {
        if (!timer->Armed() || timer->DueTick() > until) continue;
        if (!next || timer->DueTick() < next->DueTick()) next = timer;
    }
    if (!next) return;
    // An overdue timer (time skipped by a sleep) fires once, now.
    if (next->DueTick() > tickMs_) tickMs_ = next->DueTick();
    fired = true;
    next->Fire(tickMs_);
}

int FakeClock::Register(FakeTimer* timer)
{
    const int id = nextId_++;
    timers_[id] = timer;
    return id;
}

void FakeClock::Unregister(int id)
{
    timers_.erase(id);
}

}  // namespace platform
