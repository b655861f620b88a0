#pragma once
// The form of the output simulation: the headline and, on a white panel, one row of value and
// Start/Stop button each for the flow speed, the volume flow and the terminals A to D.
#include "platform/forms/FormTable.h"

namespace tolvane {

const platform::FormTable& SimulationForm();

}  // namespace tolvane
