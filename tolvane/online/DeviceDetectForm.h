#pragma once
// The form of the order-code detection window: the start area with the device picture, four step
// panels stacked at one place (choice of the way, the code with its position explanation, the
// questions, previous against new code), the step bar, the help panel, the parameter site and the
// hidden read/write control.
#include "platform/forms/FormTable.h"

namespace tolvane {

const platform::FormTable& DeviceDetectForm();

}  // namespace tolvane
