/*
 * Paints itself on demand: setters only store state and ask for a repaint, and Draw reads that
 * state when Qt paints.
 */
#include "platform/forms/PictureBox.h"

#include "platform/core/VbConv.h"
#include "platform/forms/PaintedWidget.h"

namespace platform {

PictureBox::PictureBox() : Control(ControlKind::PictureBox)
{
    AttachWidget(new PaintedWidget([this](QPainter& p) { Draw(p); }));
}

// Later steps cover earlier ones, so Paint handlers draw over picture and border.
void PictureBox::Draw(QPainter& painter)
{
    const QRect r = Widget()->rect();
    painter.fillRect(r, ToQColor(BackColor()));
    if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
    if (borderStyle_ == 1) {
        painter.setPen(ToQColor(vbButtonShadow));
        // The outline spans one pixel more than its rectangle: for 100x50, 99x49 keeps the right
        // and bottom edges visible.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    Paint.Raise(painter);
}

void PictureBox::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    Refresh();
}

void PictureBox::SetBorderStyle(int borderStyle)
{
    borderStyle_ = borderStyle;
    Refresh();
}

void PictureBox::Refresh()
{
    if (Widget()) Widget()->update();
}

void PictureBox::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "BorderStyle")
        SetBorderStyle(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

void PictureBox::ApplyColors()
{
    Refresh();
}

}  // namespace platform
