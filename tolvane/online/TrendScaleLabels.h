#pragma once
// The texts of a value scale from `lo` to `hi` in equal steps: every label with the decimals that show
// both ends and the step exactly (at most six), and a zero never signed.
#include <string>
#include <vector>

namespace tolvane {

// divisions + 1 labels, from lo up to hi.
std::vector<std::string> TrendScaleLabels(double lo, double hi, int divisions);

}  // namespace tolvane
