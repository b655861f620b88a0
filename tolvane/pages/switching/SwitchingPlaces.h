#pragma once
// Where the bars, orientation area and help panel of the switching output, input and counter pages
// stand; only the invisible read/write control differs from page to page.
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

OutputFormPlaces SwitchingPlaces(ControlPlace readWrite);

}  // namespace tolvane
