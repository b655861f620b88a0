/*
 * Measures how much height a page can give up, in its first bar and below the diagram in its last.
 * Both figures rest on TakesRoom, which decides what counts as content, and both are 0 when there
 * is nothing to measure. No control is moved here.
 */
#include "tolvane/pages/common/PageRoom.h"

#include <algorithm>
#include <limits>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/UserControl.h"

namespace tolvane::PageRoom {

using platform::Control;
using platform::Twips;

namespace {

// Kept below the lowest row and below the drawing.
constexpr Twips kMargin = 60;

}  // namespace

bool TakesRoom(const Control& control, const Control* area)
{
    if (control.Container() != nullptr || &control == area || control.Name() == "Shape") return false;
    if (control.Width() <= 0 || control.Height() <= 0) return false;
    // A label without text shows nothing.
    if (control.Kind() == platform::ControlKind::Label && control.Caption().empty()) return false;
    if (dynamic_cast<const paramix::ctlParamHelp*>(&control) ||
        dynamic_cast<const paramix::ctlParamSite*>(&control))
        return false;
    return control.Visible() || dynamic_cast<const paramix::ctlParameter*>(&control) != nullptr;
}

// A bar at 0, designed 2415 high, with one row at 720 that is 315 high gives lowest 1035 and a
// margin of min(720, 60), so 1095.
Twips FirstBarLeast(const platform::ControlCollection& controls, const Control& bar, Twips designHeight,
                    const Control* area)
{
    const Twips top = bar.Top();
    const Twips bottom = top + designHeight;
    Twips highest = std::numeric_limits<Twips>::max();
    Twips lowest = top;
    for (const auto& control : controls) {
        if (!TakesRoom(*control, area)) continue;
        // One control at or below the bar's design bottom settles the result, whatever was
        // measured before it.
        if (control->Top() >= bottom) return 0;
        if (control->Top() < top) continue;
        highest = std::min(highest, control->Top());
        lowest = std::max(lowest, control->Top() + control->Height());
    }
    if (highest == std::numeric_limits<Twips>::max()) return 0;
    // The margin is never larger than the gap above the highest row, and the result never exceeds
    // the design height.
    return std::min(designHeight, lowest + std::min(highest - top, kMargin) - top);
}

Twips SpareBelowDrawing(const Control& bar, const Control* area)
{
    const auto* diagram = dynamic_cast<const platform::UserControl*>(area);
    if (!diagram) return 0;
    // This bottom is counted from the diagram's own top, so area->Top() is added before it is
    // compared with the bar.
    const Twips drawing = LowestControl(diagram->Controls(), nullptr);
    if (drawing <= 0) return 0;
    return std::max<Twips>(0, bar.Top() + bar.Height() - (area->Top() + drawing + kMargin));
}

Twips LowestControl(const platform::ControlCollection& controls, const Control* area)
{
    Twips lowest = 0;
    for (const auto& control : controls)
        if (TakesRoom(*control, area)) lowest = std::max(lowest, control->Top() + control->Height());
    return lowest;
}

}  // namespace tolvane::PageRoom
