#pragma once
// The room a device page may give up in a short frame: the empty room of its first bar below its lowest
// row (the bars and the orientation area move with that bar; nothing else does), and the room of its
// last bar below the orientation diagram's drawing.
#include "platform/forms/Control.h"
#include "platform/forms/ControlCollection.h"

namespace tolvane::PageRoom {

// The controls that take room on the page: shown ones and every parameter row (a hidden row may show
// again), not the bars ("Shape"), `area`, the help panel (it places itself), the site or a label without
// text.
bool TakesRoom(const platform::Control& control, const platform::Control* area);

// The least height of the first bar (designed `designHeight` high): down to its lowest row and a small
// margin. 0 when the bar keeps its height: it holds no row, or a control that the bars do not move lies
// below it.
platform::Twips FirstBarLeast(const platform::ControlCollection& controls, const platform::Control& bar,
                              platform::Twips designHeight, const platform::Control* area);

// The room of `bar` below the drawing of the orientation diagram `area` (its lowest picture or label) and
// a small margin; 0 without a diagram.
platform::Twips SpareBelowDrawing(const platform::Control& bar, const platform::Control* area);

// The lowest bottom of the controls that take room; 0 when there is none.
platform::Twips LowestControl(const platform::ControlCollection& controls, const platform::Control* area);

}  // namespace tolvane::PageRoom
