#pragma once
// A menu or menu item. A popup menu is a Menu whose items are the Menus it contains (their Container);
// an indexed item array is a control array of items, extended at run time with LoadArrayMember.
// Shown through UserControl::PopupMenu; Click is raised on the chosen item.
#include "platform/forms/Control.h"

namespace platform {

class Menu : public Control {
public:
    Menu() : Control(ControlKind::Menu) {}

    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }

    void SetDesignProperty(const std::string& name, const Variant& value) override;

private:
    bool checked_ = false;
};

}  // namespace platform
