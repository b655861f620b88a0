#pragma once
// The form of the order-code detection window: the start area with the device picture, four step
// panels stacked at one place (choice of the way, the code with its position explanation, the
// questions, previous against new code), the step bar, the help panel, the parameter site and the
// hidden read/write control.
#include <string>

#include "platform/forms/FormTable.h"

namespace tolvane {

const platform::FormTable& DeviceDetectForm();
// The design geometry of a control of the form.
const platform::FormRow& DeviceDetectDesign(const std::string& name, int index = -1);
// The lowest bottom of a control on a step panel, in the window's twips, with the panels stacked at
// the first one's place.
platform::Twips DeviceDetectStepContentBottom();

}  // namespace tolvane
