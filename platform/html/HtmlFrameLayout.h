#pragma once
// The sizes of a FRAMESET's rows or cols: pixels ("120"), percentages ("30%") and relative shares
// ("2*", "*" = "1*"). Pixels are served first, then percentages of the whole, then the rest is
// shared by the relative entries; without relative entries the rest goes to the percentages (or to
// the pixels) in proportion, as browsers do.
#include <string_view>
#include <vector>

namespace platform::HtmlFrameLayout {

enum class Unit { Pixels, Percent, Relative };

struct SizeEntry {
    Unit unit = Unit::Pixels;
    double value = 0;
};

std::vector<SizeEntry> ParseSizeList(std::string_view list);
// The lengths of the entries in `total` pixels; they add up to `total` (or less when all are 0).
std::vector<int> Distribute(const std::vector<SizeEntry>& entries, int total);

}  // namespace platform::HtmlFrameLayout
