/*
 * Turns a frameset's size list into whole pixel lengths. ParseSizeList makes one entry per
 * comma-separated part, and Distribute works out fractional lengths by unit, scales a unit's group
 * with Fit where it must shrink or grow, and lets Round make integers of them at the end.
 */
#include "platform/html/HtmlFrameLayout.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "platform/core/VbString.h"

namespace platform::HtmlFrameLayout {

namespace {

SizeEntry ParseEntry(const std::string& text)
{
    const std::string t = Trim(text);
    SizeEntry e;
    const char* begin = t.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    const bool hasNumber = end != begin;
    const std::string unit = Trim(std::string_view(end));
    // A bare "*" has no number and counts as one share, while "2*" gives 2. Text without a number
    // or a known unit becomes 0 pixels.
    if (!unit.empty() && unit[0] == '*') {
        e.unit = Unit::Relative;
        e.value = hasNumber ? number : 1.0;
    } else if (!unit.empty() && unit[0] == '%') {
        e.unit = Unit::Percent;
        e.value = hasNumber ? number : 0.0;
    } else {
        e.value = hasNumber ? number : 0.0;
    }
    if (!(e.value > 0)) e.value = 0;  // negatives and NaN count as nothing
    return e;
}

// Scales the lengths of `unit` so that they add up to `room`.
void Fit(std::vector<double>& lengths, const std::vector<SizeEntry>& entries, Unit unit, double room)
{
    double sum = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].unit == unit) sum += lengths[i];
    }
    // Nothing to scale, and dividing by a zero sum must be avoided.
    if (sum <= 0) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].unit == unit) lengths[i] = lengths[i] * room / sum;
    }
}

// Rounds the running end positions rather than the single lengths, so the errors don't add up:
// three lengths of 33.33 end at 33, 67 and 100 and give 33, 34, 33.
std::vector<int> Round(const std::vector<double>& lengths)
{
    std::vector<int> out(lengths.size());
    double carried = 0;
    int placed = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        carried += lengths[i];
        const int end = static_cast<int>(std::lround(carried));
        out[i] = end - placed;
        placed = end;
    }
    return out;
}

}  // namespace

std::vector<SizeEntry> ParseSizeList(std::string_view list)
{
    std::vector<SizeEntry> entries;
    if (Trim(list).empty()) return entries;
    for (const auto& part : Split(list, ",")) entries.push_back(ParseEntry(part));
    return entries;
}

// For example "120,30%,*" in 1000 pixels gives 120, then 300, and the share takes the remaining
// 580.
std::vector<int> Distribute(const std::vector<SizeEntry>& entries, int total)
{
    std::vector<double> lengths(entries.size(), 0.0);
    double pixels = 0, percent = 0, shares = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.unit == Unit::Pixels) pixels += lengths[i] = e.value;
        if (e.unit == Unit::Percent) percent += lengths[i] = e.value * total / 100.0;
        if (e.unit == Unit::Relative) shares += e.value;
    }
    const double whole = std::max(total, 0);
    // Also taken for a total of zero or less, where the percentage lengths may be negative and are
    // cleared below.
    if (pixels >= whole) {
        Fit(lengths, entries, Unit::Pixels, whole);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].unit != Unit::Pixels) lengths[i] = 0;
        }
        return Round(lengths);
    }
    double rest = whole - pixels;
    // The percentages shrink to what the pixels left, and relative entries stay 0: "200,90%,*" in
    // 1000 gives 200, 800, 0.
    if (percent >= rest) {
        Fit(lengths, entries, Unit::Percent, rest);
        return Round(lengths);
    }
    rest -= percent;
    if (shares > 0) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].unit == Unit::Relative) lengths[i] = rest * entries[i].value / shares;
        }
    } else if (percent > 0) {
        // percent + rest is all the room beside the pixels: "100,20%,20%" in 500 grows both
        // percentages from 100 to 200.
        Fit(lengths, entries, Unit::Percent, percent + rest);
    } else if (pixels > 0) {
        Fit(lengths, entries, Unit::Pixels, whole);
    }
    return Round(lengths);
}

}  // namespace platform::HtmlFrameLayout
