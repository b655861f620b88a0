// The points of a trend curve stay bounded on a long run, keep the newest points at full grain and
// keep separate runs apart.
#include <gtest/gtest.h>

#include "tolvane/online/TrendSeries.h"

namespace {

using tolvane::TrendSeries;

TEST(TrendSeries, LongRunStaysWithinCapacityAndKeepsNewestPointsAtFullGrain)
{
    TrendSeries series(64);
    for (int i = 0; i < 100000; ++i) series.Append(i, i * 0.5, i == 0);
    ASSERT_LE(series.Points().size(), 64u);
    EXPECT_EQ(series.Last().time, 99999);
    const auto& p = series.Points();
    // The newest quarter is unthinned, older points are spread back to the start of the run.
    for (size_t i = p.size() - 16; i < p.size(); ++i) EXPECT_EQ(p[i].time, p[i - 1].time + 1) << i;
    EXPECT_EQ(p.front().time, 0);
    EXPECT_TRUE(p.front().startsRun);
    for (size_t i = 1; i < p.size(); ++i) EXPECT_LT(p[i - 1].time, p[i].time);
}

TEST(TrendSeries, ThinningKeepsTheFirstPointOfEveryRun)
{
    TrendSeries series(32);
    for (int i = 0; i < 40; ++i) series.Append(i, 0, i == 0 || i == 5);
    int runs = 0;
    for (const auto& p : series.Points()) runs += p.startsRun ? 1 : 0;
    EXPECT_EQ(runs, 2);
}

TEST(TrendSeries, RunsOfSinglePointsStillThin)
{
    TrendSeries series(16);
    for (int i = 0; i < 1000; ++i) series.Append(i, 0, true);
    EXPECT_LE(series.Points().size(), 16u);
}

}  // namespace
