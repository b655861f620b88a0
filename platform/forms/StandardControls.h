#pragma once
// Creation of the standard controls by kind.
#include <memory>

#include "platform/forms/ControlKind.h"

namespace platform {

class Control;

// A new standard control of that kind; nullptr for ControlKind::UserControl.
std::shared_ptr<Control> CreateStandardControl(ControlKind kind);

}  // namespace platform
