// The points of a trend curve stay bounded on a long run and are thinned by time: the visible span
// keeps its shape whatever the reading rate, spikes survive, older history stays at a coarser grain,
// and separate runs stay apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvane/online/TrendSeries.h"

namespace {

using tolvane::TrendPoint;
using tolvane::TrendSeries;

double Wave(double t)
{
    return 10.0 * std::sin(2 * std::numbers::pi * t / 20.0);  // a 20 s period
}

struct RateCase {
    double perSecond;
    double seconds;
};

TEST(TrendSeries, TheVisibleSpanKeepsItsShapeAtAnyReadingRate)
{
    constexpr double kSpan = 60;
    // A paced loop, a fast one, and readings far faster than any chart can show.
    for (const RateCase c : {RateCase{2, 3600}, RateCase{50, 600}, RateCase{5000, 200}}) {
        SCOPED_TRACE(c.perSecond);
        TrendSeries series(1024, kSpan);
        const long count = std::lround(c.perSecond * c.seconds);
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / c.perSecond;
            series.Append(t, Wave(t), i == 0);
        }
        const std::vector<TrendPoint>& p = series.Points();
        ASSERT_LE(p.size(), series.Capacity());
        EXPECT_EQ(p.front().time, 0) << "the whole history stays";
        EXPECT_TRUE(p.front().startsRun);
        EXPECT_DOUBLE_EQ(series.Last().time, static_cast<double>(count - 1) / c.perSecond);
        for (size_t i = 1; i < p.size(); ++i) ASSERT_LE(p[i - 1].time, p[i].time) << i;

        // Inside the visible span no gap is wider than two of the store's 256 time slots (or than the
        // readings themselves), and the curve reaches its crests and troughs.
        const double spanStart = series.Last().time - kSpan;
        double widestGap = 0, highest = -1e9, lowest = 1e9;
        size_t inSpan = 0;
        for (size_t i = 1; i < p.size(); ++i) {
            if (p[i - 1].time < spanStart) continue;
            widestGap = std::max(widestGap, p[i].time - p[i - 1].time);
            highest = std::max(highest, p[i].value);
            lowest = std::min(lowest, p[i].value);
            ++inSpan;
        }
        EXPECT_LE(widestGap, std::max(2 * kSpan / 256, 1 / c.perSecond) + 1e-9);
        EXPECT_NEAR(highest, 10.0, 0.05);
        EXPECT_NEAR(lowest, -10.0, 0.05);
        EXPECT_GE(inSpan, std::min<size_t>(static_cast<size_t>(kSpan * c.perSecond) - 1, 200));
    }
}

TEST(TrendSeries, ASpikeBetweenManyEqualReadingsSurvivesThinning)
{
    TrendSeries series(256, 60);
    for (int i = 0; i < 100000; ++i) {
        const double t = i * 0.001;
        const double value = i == 99000 ? 50.0 : (i == 40000 ? -30.0 : 1.0);
        series.Append(t, value, i == 0);
    }
    const auto& p = series.Points();
    ASSERT_LE(p.size(), 256u);
    EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const TrendPoint& x) { return x.value == 50.0; }))
        << "a spike in the visible span";
    EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const TrendPoint& x) { return x.value == -30.0; }))
        << "a spike in the older history";
}

TEST(TrendSeries, ThinningKeepsTheFirstPointOfEveryRun)
{
    TrendSeries series(32, 10);
    for (int i = 0; i < 400; ++i) series.Append(i * 0.1, 0, i == 0 || i == 50 || i == 390);
    int runs = 0;
    for (const auto& p : series.Points()) runs += p.startsRun ? 1 : 0;
    EXPECT_EQ(runs, 3);
    EXPECT_LE(series.Points().size(), 32u);
}

TEST(TrendSeries, RunsOfSinglePointsStillThin)
{
    TrendSeries series(16);
    for (int i = 0; i < 1000; ++i) series.Append(i, 0, true);
    EXPECT_LE(series.Points().size(), 16u);
}

}  // namespace
