#pragma once
// A check box with VB's Value 0 (unchecked), 1 (checked), 2 (grayed). Click is raised whenever Value
// changes, by the user or by code, as in VB.
#include "platform/forms/Control.h"

namespace platform {

enum CheckBoxValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public Control {
public:
    CheckBox();

    int Value() const { return value_; }
    // Raises VbError 380 for a value other than 0, 1 and 2.
    void SetValue(int value);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyCaption() override;

private:
    int value_ = vbUnchecked;
};

}  // namespace platform
