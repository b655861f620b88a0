/*
 * Loads Checked as a Boolean and passes other design properties to Control.
 */
#include "platform/forms/Menu.h"

#include "platform/core/VbConv.h"

namespace platform {

void Menu::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Checked")
        SetChecked(CBool(value));
    else
        Control::SetDesignProperty(name, value);
}

}  // namespace platform
