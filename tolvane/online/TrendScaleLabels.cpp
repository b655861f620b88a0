#include "tolvane/online/TrendScaleLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tolvane {

namespace {

// The finest step and the most decimals a label shows.
constexpr int kFinestExponent = -9;
// Slack for ends that lie on a tick but carry the rounding error of their sums.
constexpr double kTickSlack = 1e-9;

struct Step {
    int mantissa;  // 1, 2 or 5
    int exponent;

    double Size() const { return mantissa * std::pow(10.0, exponent); }
    Step Next() const
    {
        return mantissa == 1 ? Step{2, exponent} : mantissa == 2 ? Step{5, exponent} : Step{1, exponent + 1};
    }
};

Step FirstStepAtLeast(double size)
{
    const int exponent = std::max(kFinestExponent, static_cast<int>(std::floor(std::log10(size))));
    Step step{1, exponent};
    while (step.Size() < size * (1 - kTickSlack)) step = step.Next();
    return step;
}

}  // namespace

double TrendScale::Value(int k) const
{
    // Whole multiples of the step, divided by a power of ten where the step is a fraction, so that
    // 0.1 * 3 reads 0.3 rather than 0.30000000000000004.
    const double ticks = std::round(lo / step) + k;
    if (decimals == 0) return ticks * step;
    const double scale = std::pow(10.0, decimals);
    return ticks * std::round(step * scale) / scale;
}

TrendScale RoundedTrendScale(double lo, double hi, int maxDivisions)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) return {};
    // Two steps always hold ends on both sides of zero.
    maxDivisions = std::max(2, maxDivisions);
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) {
        const double pad = std::abs(lo) >= 1e-6 ? std::abs(lo) / 10 : 1;
        lo -= pad;
        hi += pad;
    }
    Step step = FirstStepAtLeast((hi - lo) / maxDivisions);
    for (;;) {
        const double size = step.Size();
        if (!std::isfinite(size)) return {};
        const double first = std::floor(lo / size + kTickSlack);
        const double last = std::ceil(hi / size - kTickSlack);
        if (last - first <= maxDivisions) {
            TrendScale scale;
            scale.step = size;
            scale.decimals = std::max(0, -step.exponent);
            scale.lo = first * size;
            scale.divisions = std::max(1, static_cast<int>(last - first));
            return scale;
        }
        step = step.Next();
    }
}

std::vector<std::string> TrendScaleLabels(const TrendScale& scale)
{
    std::vector<std::string> labels;
    for (int k = 0; k <= scale.divisions; ++k) {
        double value = scale.Value(k);
        if (value == 0) value = 0;  // -0 becomes 0
        char text[400];
        std::snprintf(text, sizeof text, "%.*f", scale.decimals, value);
        labels.emplace_back(text);
    }
    return labels;
}

}  // namespace tolvane
