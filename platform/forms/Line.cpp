/*
 * Draws a line between two points of the container on a widget just large enough to hold it. The
 * end points lead: SetPoints() and Move() set them first and then hand the bounding box to
 * Control::Move(), and ApplyGeometry() places the widget from the points. Draw() subtracts the
 * widget's position to get from container to widget coordinates.
 */
#include "platform/forms/Line.h"

#include "platform/core/VbConv.h"
#include "platform/forms/PaintedWidget.h"

namespace platform {

Line::Line() : Control(ControlKind::Line)
{
    auto* w = new PaintedWidget([this](QPainter& p) { Draw(p); });
    // The widget of a diagonal covers far more than the line; clicks there must reach what lies
    // beneath.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    AttachWidget(w);
}

void Line::SetPoints(Twips x1, Twips y1, Twips x2, Twips y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // Calls the base method directly, since Line::Move() would derive the points again from the
    // box.
    Control::Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void Line::Move(Twips left, Twips top, Twips width, Twips height)
{
    // The line spans the new box and keeps its direction (top left to bottom right at first).
    const bool rightwards = x1_ <= x2_;
    const bool downwards = y1_ <= y2_;
    // A line from (300, 100) to (100, 200) runs leftwards and down; moved to 0, 0, 400, 50 it goes
    // from (400, 0) to (0, 50).
    x1_ = rightwards ? left : left + width;
    x2_ = rightwards ? left + width : left;
    y1_ = downwards ? top : top + height;
    y2_ = downwards ? top + height : top;
    Control::Move(left, top, width, height);
}

void Line::ApplyGeometry()
{
    QWidget* w = Widget();
    if (!w) return;
    // The padding keeps a thick pen from being clipped and gives a horizontal or vertical line a
    // widget with some area. From 10 to 50 pixels at width 2, the widget runs from 8 to 52.
    const int pad = borderWidth_;
    const int x = TwipsToPx(std::min(x1_, x2_)) - pad;
    const int y = TwipsToPx(std::min(y1_, y2_)) - pad;
    const int right = TwipsToPx(std::max(x1_, x2_)) + pad;
    const int bottom = TwipsToPx(std::max(y1_, y2_)) + pad;
    w->setGeometry(x, y, right - x + 1, bottom - y + 1);
    // Needed when the line changes direction within the same box, as the geometry then stays
    // equal.
    w->update();
}

void Line::Draw(QPainter& painter) const
{
    const QPoint origin = Widget()->pos();
    painter.setPen(QPen(ToQColor(borderColor_), borderWidth_));
    painter.drawLine(QPoint(TwipsToPx(x1_), TwipsToPx(y1_)) - origin,
                     QPoint(TwipsToPx(x2_), TwipsToPx(y2_)) - origin);
}

void Line::SetBorderColor(OleColor color)
{
    borderColor_ = color;
    ApplyColors();
}

void Line::SetBorderWidth(int width)
{
    // Keeps the padding in ApplyGeometry() at one pixel or more.
    borderWidth_ = std::max(1, width);
    ApplyGeometry();
}

void Line::SetDesignProperty(const std::string& name, const Variant& value)
{
    // Each coordinate arrives alone and joins the three stored so far, so the four may come in any
    // order.
    if (name == "X1")
        SetPoints(CSng(value), y1_, x2_, y2_);
    else if (name == "Y1")
        SetPoints(x1_, CSng(value), x2_, y2_);
    else if (name == "X2")
        SetPoints(x1_, y1_, CSng(value), y2_);
    else if (name == "Y2")
        SetPoints(x1_, y1_, x2_, CSng(value));
    else if (name == "BorderColor")
        SetBorderColor(static_cast<OleColor>(CLng(value)));
    else if (name == "BorderWidth")
        SetBorderWidth(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

void Line::ApplyColors()
{
    // Draw() reads the colour afresh, so a repaint is enough.
    if (Widget()) Widget()->update();
}

}  // namespace platform
