#pragma once
// A push button; Click on a press (mouse, space, or Enter as the default button).
#include "platform/forms/Control.h"

namespace platform {

class CommandButton : public Control {
public:
    CommandButton();

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyCaption() override;

private:
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace platform
