#pragma once
// Wall clock and tick count of the system, replaceable by a fake clock in tests.
#include <cstdint>

namespace platform {

class IClock {
public:
    virtual ~IClock() = default;
    // VB Now: local date and time as a date serial (days since 1899-12-30, time as the fraction).
    virtual double Now() const = 0;
    // VB Date: today's date serial without the time.
    virtual double Today() const = 0;
    // VB Timer: seconds since local midnight, with fractions.
    virtual float Timer() const = 0;
    // Milliseconds of a monotonic clock (GetTickCount); only differences are meaningful.
    virtual int64_t TickMs() const = 0;
};

// The real clock of the machine (local time zone).
class SystemClock : public IClock {
public:
    double Now() const override;
    double Today() const override;
    float Timer() const override;
    int64_t TickMs() const override;
};

}  // namespace platform
