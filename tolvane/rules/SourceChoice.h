#pragma once
// Source choices of the status outputs: a status output X that follows slot Y shows the one element
// that fits what slot Y carries.
#include "tolvane/rules/IoSlot.h"

namespace runtime {
class ParameterCollection;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::VeltrumDataModel_2 {

// Hides every source-choice element of status output X, in table order.
void ClearSourceChoices(runtime::ParameterCollection& parameters, IoSlot X);
// Hides X's source choices, then shows the one that fits the hardware code of slot Y (held by
// `hardwareY`, the hardware element of Y). A code that fits none shows none. X and Y must differ.
void SelectSourceChoice(runtime::ParameterCollection& parameters, IoSlot X, IoSlot Y,
                        const clsDataElement& hardwareY);

}  // namespace tolvane::VeltrumDataModel_2
