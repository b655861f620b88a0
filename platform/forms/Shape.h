#pragma once
// A shape: rectangle, square, oval, circle or rounded forms, drawn with border and fill colours.
// Transparent for the mouse, as VB's graphical controls are.
#include "platform/forms/Control.h"

class QPainter;

namespace platform {

enum ShapeConstants : int {
    vbShapeRectangle = 0,
    vbShapeSquare = 1,
    vbShapeOval = 2,
    vbShapeCircle = 3,
    vbShapeRoundedRectangle = 4,
    vbShapeRoundedSquare = 5,
};

class Shape : public Control {
public:
    Shape();

    int ShapeType() const { return shape_; }
    void SetShapeType(int shape);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void SetBackStyle(int backStyle);
    int FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
    void SetFillStyle(int fillStyle);
    OleColor FillColor() const { return fillColor_; }
    void SetFillColor(OleColor color);
    OleColor BorderColor() const { return borderColor_; }
    void SetBorderColor(OleColor color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    int BorderStyle() const { return borderStyle_; }  // 0 transparent, 1 solid
    void SetBorderStyle(int borderStyle);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

protected:
    void ApplyColors() override;

private:
    void Draw(QPainter& painter) const;

    OleColor fillColor_ = vbBlack;
    OleColor borderColor_ = vbWindowText;
    int shape_ = vbShapeRectangle;
    int backStyle_ = 0;
    int fillStyle_ = 1;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};

}  // namespace platform
