/*
 * Stacks a page's bars from top to bottom, then sets the area into the last one and fits that bar
 * around it. Each bar is placed from the one before, so `bars` must come in page order and hold no
 * null.
 */
#include "tolvane/pages/common/PageLayout.h"

#include <algorithm>

#include "tolvane/pagehost/PageHelpers.h"

namespace tolvane {

void LayoutBars(const std::vector<platform::Control*>& bars, platform::Control* area,
                platform::Twips pageWidth, BarLayout rule)
{
    const platform::Twips gap = PixelsToTwips(5);
    for (size_t i = 0; i < bars.size(); ++i) {
        platform::Control& bar = *bars[i];
        bar.SetWidth(pageWidth + 10);
        if (rule == BarLayout::WidthsOnly) continue;
        if (rule == BarLayout::Standard) bar.SetLeft(0);
        if (i > 0)
            bar.SetTop(bars[i - 1]->Top() + bars[i - 1]->Height() + gap);
        else if (rule == BarLayout::Standard)
            bar.SetTop(0);
    }
    if (!area || bars.empty() || rule == BarLayout::WidthsOnly) return;
    platform::Control& last = *bars.back();
    area->SetLeft(PixelsToTwips(10));
    area->SetTop(last.Top() + PixelsToTwips(10));
    if (rule == BarLayout::Standard)
        area->SetWidth(std::max<platform::Twips>(0, last.Width() - PixelsToTwips(20)));
    // Taken from the area's height: 10 pixels stay free above the area and 10 below.
    last.SetHeight(area->Height() + PixelsToTwips(20));
}

}  // namespace tolvane
