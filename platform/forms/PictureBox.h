#pragma once
// A picture box: a container that shows its BackColor and Picture and raises Paint for own drawing.
#include <QPixmap>

#include "platform/forms/Control.h"

class QPainter;

namespace platform {

class PictureBox : public Control {
public:
    PictureBox();

    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int borderStyle);
    void Refresh();

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<QPainter&> Paint;

protected:
    void ApplyColors() override;

private:
    void Draw(QPainter& painter);

    QPixmap picture_;
    int borderStyle_ = 1;
};

}  // namespace platform
