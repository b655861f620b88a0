/*
 * Keeps a countdown as a due tick on a shared clock, which finds the timer through its
 * registration and fires it once it is armed and due. Firing sets the next due tick before the
 * handlers run.
 */
#pragma once
// A VB Timer driven by a FakeClock.
#include <cstdint>
#include <memory>

#include "platform/core/FakeClock.h"
#include "platform/core/ITimer.h"

namespace platform {

class FakeTimer : public ITimer {
public:
    explicit FakeTimer(std::shared_ptr<FakeClock> clock);
    ~FakeTimer() override;

    void SetInterval(int milliseconds) override;
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

    // A new timer is enabled but has interval 0, so it cannot fire until it gets a positive
    // interval.
    bool Armed() const { return enabled_ && interval_ > 0; }
    int64_t DueTick() const { return due_; }
    int FireCount() const { return fireCount_; }

private:
    friend class FakeClock;
    void Rearm();
    void Fire(int64_t at);

    // Shared, so the clock outlives the timer's unregistering; the clock itself holds only a raw
    // pointer back.
    std::shared_ptr<FakeClock> clock_;
    int id_ = 0;
    int interval_ = 0;
    bool enabled_ = true;
    int64_t due_ = 0;
    int fireCount_ = 0;
};

class FakeTimerFactory : public ITimerFactory {
public:
    explicit FakeTimerFactory(std::shared_ptr<FakeClock> clock) : clock_(std::move(clock)) {}
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<FakeTimer>(clock_); }

private:
    std::shared_ptr<FakeClock> clock_;
};

}  // namespace platform
