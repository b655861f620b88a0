/*
 * Gives the local date and time as a date serial, whole days plus the time as a fraction, or as
 * seconds since midnight. Now takes date and time from one reading, so they cannot fall on two
 * sides of midnight. TickMs uses the steady clock, which does not jump when the system time is
 * set.
 */
#include <time.h>

#include <chrono>

#include "platform/core/IClock.h"

namespace platform {

namespace {

constexpr double kSerialOf1970 = 25569.0;  // 1970-01-01 as a date serial

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // January and February count to the year before, which puts the leap day at the year's end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct LocalNow {
    long long days;       // since 1970-01-01, local date
    double secondsOfDay;  // local time
};

LocalNow ReadLocalNow()
{
    const auto now = std::chrono::system_clock::now();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const time_t secs = static_cast<time_t>(us / 1000000);
    tm local{};
    localtime_r(&secs, &local);
    LocalNow r;
    r.days = DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                           static_cast<unsigned>(local.tm_mday));
    // localtime_r knows whole seconds only, so the microseconds are added back.
    r.secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (us % 1000000) / 1e6;
    return r;
}

}  // namespace

double SystemClock::Now() const
{
    const LocalNow n = ReadLocalNow();
    // Noon on 1970-01-02 gives 25569 + 1 + 0.5 = 25570.5.
    return kSerialOf1970 + static_cast<double>(n.days) + n.secondsOfDay / 86400.0;
}

double SystemClock::Today() const
{
    return kSerialOf1970 + static_cast<double>(ReadLocalNow().days);
}

float SystemClock::Timer() const
{
    return static_cast<float>(ReadLocalNow().secondsOfDay);
}

int64_t SystemClock::TickMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
