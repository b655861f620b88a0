#pragma once
// The layout of a device page: the white bars behind its row groups, stacked 5 pixels apart and 10
// twips wider than the page, with the orientation area inside the last bar.
#include <vector>

#include "platform/forms/Control.h"

namespace tolvane {

enum class BarLayout {
    Standard,    // bars from the top of the page, the area as wide as its bar allows
    Sample,      // the sample pages' rule: first bar and area width left as designed
    WidthsOnly,  // only the bar widths follow the page
};

// `area` may be null (a page without an orientation area).
void LayoutBars(const std::vector<platform::Control*>& bars, platform::Control* area,
                platform::Twips pageWidth, BarLayout rule);

}  // namespace tolvane
