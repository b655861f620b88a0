#pragma once
// The value scale of a trend curve: automatic ends rounded outward to a step of 1, 2 or 5 times a
// power of ten, and its labels with the decimals that step needs.
#include <string>
#include <vector>

namespace tolvane {

struct TrendScale {
    double lo = 0;
    double step = 20;
    int divisions = 5;
    // The decimals every label shows: those of the step.
    int decimals = 0;

    double Hi() const { return Value(divisions); }
    // The value of tick k (0 = lo).
    double Value(int k) const;
};

// The finest scale over lo..hi with at most `maxDivisions` steps (two at least). Equal ends are widened
// around the value; ends that are no finite numbers give 0..100.
TrendScale RoundedTrendScale(double lo, double hi, int maxDivisions);

// divisions + 1 labels, from lo up; a zero is never signed.
std::vector<std::string> TrendScaleLabels(const TrendScale& scale);

}  // namespace tolvane
