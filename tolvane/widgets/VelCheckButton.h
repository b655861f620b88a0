#pragma once
// A check box in the graphical style: drawn as a flat push button in its BackColor and ForeColor that
// takes the mouse over its whole face. Value and Click behave as on every check box.
#include "platform/forms/CheckBox.h"

namespace tolvane {

class VelCheckButton : public platform::CheckBox {
public:
    VelCheckButton();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<VelCheckButton>(); }
};

}  // namespace tolvane
