#pragma once
// An option button; the option buttons of one container exclude each other. Click is raised when the
// button becomes selected, by the user or by code.
#include "platform/forms/Control.h"

namespace platform {

class OptionButton : public Control {
public:
    OptionButton();

    bool Value() const { return value_; }
    void SetValue(bool value);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyCaption() override;

private:
    void Toggled(bool checked);

    bool value_ = false;
    bool settingFalse_ = false;
};

}  // namespace platform
