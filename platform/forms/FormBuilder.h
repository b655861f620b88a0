#pragma once
// Turns a form table into the controls of a form, in table order.
#include "platform/forms/FormTable.h"

namespace platform {

class UserControl;

class FormBuilder {
public:
    // Builds every row into `form`. A faulty row (unknown kind or property, duplicate name, missing
    // container, user control without factory) raises a VbError naming the form and the control.
    static void Build(UserControl& form, const FormTable& table);

private:
    static void BuildRow(UserControl& form, const FormRow& row);
};

}  // namespace platform
