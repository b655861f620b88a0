/*
 * Checks how two ends and a limit on divisions become a rounded scale with its tick labels. One
 * test runs a table of ends through RoundedTrendScale, compares the text TrendScaleLabels gives
 * for the result and bounds the scale itself. The other compares tick values exactly, with no
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tolvane/online/TrendScaleLabels.h"

using tolvane::RoundedTrendScale;
using tolvane::TrendScaleLabels;
using Labels = std::vector<std::string>;

TEST(TrendScale, EndsRoundOutwardToStepsOfOneTwoOrFiveAndLabelsShowTheStepsDigits)
{
    struct Case {
        double lo, hi;
        int most;
        Labels expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first two rows differ in the limit alone: from 3.24 to 12.92, steps of 2 run from 2 to
    // 14 and need six divisions. Five allowed forces steps of 5, from 0 to 15; eight allowed lets
    // the 2 stand.
    const Case cases[] = {
        {3.239169, 12.92193, 5, {"0", "5", "10", "15"}},
        {3.239169, 12.92193, 8, {"2", "4", "6", "8", "10", "12", "14"}},
        {0, 100, 5, {"0", "20", "40", "60", "80", "100"}},  // ends on a step stay
        {0, 2.5, 5, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}},
        {-0.3, 0.2, 5, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2"}},  // no "-0.0"
        {0.000123, 0.000987, 5, {"0.0000", "0.0002", "0.0004", "0.0006", "0.0008", "0.0010"}},
        {-7.3, -2.1, 5, {"-8", "-6", "-4", "-2"}},
        {1990, 2013, 5, {"1990", "1995", "2000", "2005", "2010", "2015"}},
        {100, 0, 5, {"0", "20", "40", "60", "80", "100"}},    // ends given the wrong way round
        {10, 10, 5, {"9.0", "9.5", "10.0", "10.5", "11.0"}},  // equal ends: widened around the value
        {0, 0, 5, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {-1, 1, 1, {"-1", "0", "1"}},  // two steps at least around zero
        {nan, 5, 5, {"0", "20", "40", "60", "80", "100"}},
        {0, std::numeric_limits<double>::infinity(), 5, {"0", "20", "40", "60", "80", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi) + " in " + std::to_string(c.most));
        const tolvane::TrendScale scale = RoundedTrendScale(c.lo, c.hi, c.most);
        EXPECT_EQ(TrendScaleLabels(scale), c.expected);
        EXPECT_LE(scale.divisions, std::max(2, c.most));
        // A NaN or infinite end gives the scale 0 to 100, which need not cover the ends given, so
        // such rows are checked by their labels and divisions alone.
        if (std::isfinite(c.lo) && std::isfinite(c.hi)) {
            EXPECT_LE(scale.lo, std::min(c.lo, c.hi));
            EXPECT_GE(scale.Hi(), std::max(c.lo, c.hi));
        }
    }
}

TEST(TrendScale, TickValuesAreWholeStepsWithoutSumErrors)
{
    const tolvane::TrendScale scale = RoundedTrendScale(0.1, 0.69, 6);
    EXPECT_EQ(scale.step, 0.1);
    // In doubles 0.1 + 2 * 0.1 is 0.30000000000000004, so a tick got by plain addition would fail
    // this exact comparison.
    EXPECT_EQ(scale.Value(2), 0.3);
    EXPECT_EQ(scale.Hi(), 0.7);
}
