#pragma once
// The form of the diagnosis wizard: the header and content panels, the device picture, the nine
// step panels (the protocol choice, the status bytes as bit lists, the two reset commands and the
// identity text), the step bar, the help panel and the parameter site.
#include "platform/forms/FormTable.h"

namespace tolvane {

const platform::FormTable& DiagnosisForm();

}  // namespace tolvane
