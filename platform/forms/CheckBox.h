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
    // VB's Alignment: 0 the box left of the caption, 1 the box right of it.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyCaption() override;

private:
    int value_ = vbUnchecked;
    int alignment_ = 0;
};

}  // namespace platform
