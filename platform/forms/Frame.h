#pragma once
// A frame: a captioned container; its controls' coordinates are relative to its top left corner.
#include "platform/forms/Control.h"

namespace platform {

class Frame : public Control {
public:
    Frame();

    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int borderStyle);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyCaption() override;
    void ApplyColors() override;

private:
    int borderStyle_ = 1;
};

}  // namespace platform
