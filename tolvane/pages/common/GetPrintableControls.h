#pragma once
// The printable controls of a page: first what each nested printable control hands out, then the
// page's own parameter controls, each in the order of the page's controls.
#include <vector>

#include "platform/forms/ControlCollection.h"
#include "tolvane/dtm/IPrivatePrint.h"

namespace tolvane {

std::vector<PrintableControl> GetPrintableControls(const platform::ControlCollection& controls);

}  // namespace tolvane
