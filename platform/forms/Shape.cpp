/*
 * Paints a geometric form from fields that the setters fill. Each setter stores its value and
 * calls ApplyColors, which only requests a repaint; Draw, given to the widget as its paint
 * callback, reads the fields when painting happens. It settles one rectangle and lays back, fill
 * and border over each other in that order.
 */
#include "platform/forms/Shape.h"

#include "platform/core/VbConv.h"
#include "platform/forms/PaintedWidget.h"

namespace platform {

Shape::Shape() : Control(ControlKind::Shape)
{
    auto* w = new PaintedWidget([this](QPainter& p) { Draw(p); });
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    AttachWidget(w);
}

void Shape::Draw(QPainter& painter) const
{
    QRectF r = Widget()->rect();
    // These forms use the shorter side, centred: an area of 100 by 60 gives a square of 60
    // starting at x 20.
    if (shape_ == vbShapeSquare || shape_ == vbShapeCircle || shape_ == vbShapeRoundedSquare) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // A pen is centred on the outline, so the form shrinks by half its width to keep the border
    // inside. Odd widths lose one more pixel at right and bottom: width 3 on 60 pixels runs from
    // 1.5 to 57.5.
    const qreal inset = borderStyle_ == 0 ? 0 : borderWidth_ / 2.0;
    r.adjust(inset, inset, -inset - (borderWidth_ % 2 ? 1 : 0), -inset - (borderWidth_ % 2 ? 1 : 0));
    // Relies on the order of the constants: the two below vbShapeOval have only straight edges and
    // need no smoothing. drawForm likewise takes values from vbShapeRoundedRectangle up as
    // rounded.
    painter.setRenderHint(QPainter::Antialiasing, shape_ >= vbShapeOval);
    auto drawForm = [&] {
        if (shape_ == vbShapeOval || shape_ == vbShapeCircle)
            painter.drawEllipse(r);
        else if (shape_ >= vbShapeRoundedRectangle)
            painter.drawRoundedRect(r, r.width() / 10, r.height() / 10);
        else
            painter.drawRect(r);
    };
    // No pen for the two area passes, so that only the last one outlines. A solid fill goes over
    // the back, which therefore shows only when FillStyle is not 0.
    painter.setPen(Qt::NoPen);
    if (backStyle_ == 1) {
        painter.setBrush(ToQColor(BackColor()));
        drawForm();
    }
    if (fillStyle_ == 0) {
        painter.setBrush(ToQColor(fillColor_));
        drawForm();
    }
    painter.setBrush(Qt::NoBrush);
    if (borderStyle_ != 0) {
        painter.setPen(QPen(ToQColor(borderColor_), borderWidth_));
        drawForm();
    }
}

void Shape::SetShapeType(int shape)
{
    shape_ = shape;
    ApplyColors();
}

void Shape::SetBackStyle(int backStyle)
{
    backStyle_ = backStyle;
    ApplyColors();
}

void Shape::SetFillStyle(int fillStyle)
{
    fillStyle_ = fillStyle;
    ApplyColors();
}

void Shape::SetFillColor(OleColor color)
{
    fillColor_ = color;
    ApplyColors();
}

void Shape::SetBorderColor(OleColor color)
{
    borderColor_ = color;
    ApplyColors();
}

void Shape::SetBorderWidth(int width)
{
    // Qt draws a pen of width 0 as a one-pixel line, so a width cannot hide the border;
    // BorderStyle 0 does.
    borderWidth_ = std::max(1, width);
    ApplyColors();
}

void Shape::SetBorderStyle(int borderStyle)
{
    borderStyle_ = borderStyle;
    ApplyColors();
}

void Shape::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Shape")
        SetShapeType(CLng(value));
    else if (name == "BackStyle")
        SetBackStyle(CLng(value));
    else if (name == "FillStyle")
        SetFillStyle(CLng(value));
    else if (name == "FillColor")
        SetFillColor(static_cast<OleColor>(CLng(value)));
    else if (name == "BorderColor")
        SetBorderColor(static_cast<OleColor>(CLng(value)));
    else if (name == "BorderWidth")
        SetBorderWidth(CLng(value));
    else if (name == "BorderStyle")
        SetBorderStyle(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

void Shape::ApplyColors()
{
    if (Widget()) Widget()->update();
}

}  // namespace platform
