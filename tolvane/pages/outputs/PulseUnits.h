#pragma once
// The units of volume and of mass per pulse are one pair for pulse outputs A, B and D: the data set
// decides their validity (PulseUnitChoice), and each page shows only the unit row of its own
// measurement, none while its output does not count (B phase-shifted).
#include "platform/forms/ControlCollection.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/rules/PulseUnitChoice.h"

namespace tolvane::PulseUnits {

void Choose(runtime::ParameterCollection& parameters);

// Leaves the tab stop (and so the link's visibility) to the unit row of the output's side; the other
// row is hidden. A measurement of neither side leaves both rows to their elements' validity.
void ShowOwnRow(runtime::ParameterCollection& parameters, VeltrumDataModel_2::PulseOutput output,
                const platform::ControlCollection& controls);

}  // namespace tolvane::PulseUnits
