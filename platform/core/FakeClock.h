#pragma once
// A clock for tests: time moves only when the test advances it; advancing fires the fake timers
// that fall due, in time order, each at its own due time.
#include <cstdint>
#include <map>

#include "platform/core/IClock.h"

namespace platform {

class FakeTimer;

class FakeClock : public IClock {
public:
    // Starts at 2024-01-15 10:00:00 (a fixed, ordinary working day).
    FakeClock();
    explicit FakeClock(double startSerial);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    double Now() const override;
    double Today() const override;
    float Timer() const override;
    int64_t TickMs() const override { return tickMs_; }

    // Moves time forward, firing due timers on the way. Negative values are ignored.
    void Advance(int64_t milliseconds);
    // Moves time forward without firing anything (a blocking Sleep pumps no messages); timers that
    // fell due meanwhile fire once at the next Advance.
    void Skip(int64_t milliseconds);
    // Sets the wall clock; the tick count is not touched (it is monotonic).
    void SetNow(double serial);

private:
    friend class FakeTimer;
    int Register(FakeTimer* timer);
    void Unregister(int id);
    void FireNextDue(int64_t until, bool& fired);

    double startSerial_;
    int64_t tickMs_ = 0;
    int64_t serialBaseTick_ = 0;  // tick at which startSerial_ applies
    int nextId_ = 1;
    std::map<int, FakeTimer*> timers_;
};

}  // namespace platform
