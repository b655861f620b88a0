#include <gtest/gtest.h>

#include "tolvane/online/TrendScaleLabels.h"

using tolvane::TrendScaleLabels;
using Labels = std::vector<std::string>;

TEST(TrendScaleLabels, EndsAndStepsShowExactlyAndZeroIsNeverSigned)
{
    struct Case {
        double lo, hi;
        Labels expected;
    };
    const Case cases[] = {
        {0, 100, {"0", "20", "40", "60", "80", "100"}},
        {0, 2.5, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}},  // a 0.5 step is not rounded away
        {0, 7.5, {"0.0", "1.5", "3.0", "4.5", "6.0", "7.5"}},
        {-1, 1, {"-1.0", "-0.6", "-0.2", "0.2", "0.6", "1.0"}},
        {-0.3, 0.2, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2"}},  // no "-0.0" where the sum lands near 0
        {-5, 0, {"-5", "-4", "-3", "-2", "-1", "0"}},
        {3.8, 20.5, {"3.80", "7.14", "10.48", "13.82", "17.16", "20.50"}},
        {10, 10, {"10", "10", "10", "10", "10", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        EXPECT_EQ(TrendScaleLabels(c.lo, c.hi, 5), c.expected);
    }
    EXPECT_TRUE(TrendScaleLabels(0, 1, 0).empty());
}
