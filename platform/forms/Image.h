#pragma once
// An image control: shows a picture, stretched to the control with Stretch.
#include <QPixmap>

#include "platform/forms/Control.h"

namespace platform {

class Image : public Control {
public:
    Image();

    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyColors() override {}

private:
    QPixmap picture_;
    bool stretch_ = false;
};

}  // namespace platform
