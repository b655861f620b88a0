#pragma once
// What the frequency and pulse output pages share: their places (a right column at Left 5280 and a
// taller orientation band than the current output pages) and, on B, labels that follow B's special
// function (0 shows them, 1 hides them, another value leaves them).
#include <vector>

#include "tolvane/pages/outputs/common/OutputPage.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

OutputFormPlaces FrequencyOutputPlaces(ControlPlace readWrite);
OutputFormPlaces PulseOutputPlaces(ControlPlace readWrite);
DependentDisplay PhaseShiftBDisplay(std::vector<LabelRef> labels);

}  // namespace tolvane
