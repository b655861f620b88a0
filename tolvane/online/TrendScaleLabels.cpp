#include "tolvane/online/TrendScaleLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolvane {

namespace {

constexpr int kMostDecimals = 6;

bool ShownExactly(double value, double scale)
{
    const double scaled = value * scale;
    return std::abs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::abs(scaled));
}

int Decimals(double lo, double hi, double step)
{
    double scale = 1;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals, scale *= 10) {
        if (ShownExactly(lo, scale) && ShownExactly(hi, scale) && ShownExactly(step, scale)) return decimals;
    }
    return kMostDecimals;
}

std::string Text(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) rounded = 0;  // -0 becomes 0
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

}  // namespace

std::vector<std::string> TrendScaleLabels(double lo, double hi, int divisions)
{
    std::vector<std::string> labels;
    if (divisions < 1) return labels;
    const double step = (hi - lo) / divisions;
    const int decimals = Decimals(lo, hi, step);
    for (int k = 0; k <= divisions; ++k)
        labels.push_back(Text(k == divisions ? hi : lo + step * k, decimals));
    return labels;
}

}  // namespace tolvane
