#pragma once
// The form of the measured-value trend.
#include "platform/forms/FormTable.h"

namespace tolvane {

const platform::FormTable& MeasuredValueTrendForm();

}  // namespace tolvane
