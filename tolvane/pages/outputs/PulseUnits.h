#pragma once
// The units of volume and of mass per pulse are one pair for pulse outputs A, B and D. Which of the
// two is valid is decided from the data set alone, so every pulse page decides it alike whichever
// was opened last: the first of A, B (while B is not phase-shifted) and D whose measurement is
// volume (21) or mass (22) decides; with none, a phase-shifted B hides both, else nothing changes.
#include "runtime/ParameterCollection.h"

namespace tolvane::PulseUnits {

void Choose(runtime::ParameterCollection& parameters);

}  // namespace tolvane::PulseUnits
