#pragma once
// A line from (X1, Y1) to (X2, Y2), twips in the container. Left/Top/Width/Height give its bounding box.
#include "platform/forms/Control.h"

class QPainter;

namespace platform {

class Line : public Control {
public:
    Line();

    Twips X1() const { return x1_; }
    Twips Y1() const { return y1_; }
    Twips X2() const { return x2_; }
    Twips Y2() const { return y2_; }
    void SetPoints(Twips x1, Twips y1, Twips x2, Twips y2);
    OleColor BorderColor() const { return borderColor_; }
    void SetBorderColor(OleColor color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    void Move(Twips left, Twips top, Twips width, Twips height) override;
    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyGeometry() override;
    void ApplyColors() override;

private:
    void Draw(QPainter& painter) const;

    Twips x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    OleColor borderColor_ = vbWindowText;
    int borderWidth_ = 1;
};

}  // namespace platform
