#pragma once
// The elements of the two displays and the validity of their line elements by layout and counter 1
// selection.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvane::VeltrumDataModel_2 {

class RuleRun;

struct DisplayElements {
    int Display;  // 1 or 2
    std::string_view MeasuredValueObject;
    std::string_view Layout;
    std::array<std::string_view, 3> Line1Formats;  // for layouts 1, 2, 3
    std::string_view Line1ObjectSelection3;        // empty on display 1
    std::array<std::string_view, 3> Line2Objects;  // by counter 1 selection 1, 2, 3
    std::string_view Line2Format;
    std::array<std::string_view, 3> Line3Objects;
    std::string_view Line3Format;
    std::array<std::string_view, 6> LowerRanges;  // measured-value objects 20 to 25
    std::array<std::string_view, 6> UpperRanges;
};

const DisplayElements& DisplayOf(int display);

// The line elements in their order: line-1 object (display 2), line-1 formats, line-2 objects, line-2
// format, line-3 objects, line-3 format.
std::vector<std::string_view> LineElements(const DisplayElements& display);

// Validity of the line elements for a layout under the current counter 1 selection.
void UpdateDisplayLines(const RuleRun& run, int display, uint8_t layout);

}  // namespace tolvane::VeltrumDataModel_2
