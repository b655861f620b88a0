#pragma once
// The form of the measured-value table.
#include "platform/forms/FormTable.h"

namespace tolvane {

const platform::FormTable& MeasuredValueTableForm();

}  // namespace tolvane
