/*
 * Maps a frame onto a QGroupBox: the caption becomes its title and BorderStyle its flat flag,
 * while other design properties go on to Control.
 */
#include "platform/forms/Frame.h"

#include <QGroupBox>

#include "platform/core/VbConv.h"

namespace platform {

Frame::Frame() : Control(ControlKind::Frame)
{
    AttachWidget(new QGroupBox);
}

void Frame::SetBorderStyle(int borderStyle)
{
    borderStyle_ = borderStyle;
    // Only 0 makes the box flat; every other number keeps the full frame.
    if (auto* g = static_cast<QGroupBox*>(Widget())) g->setFlat(borderStyle == 0);
}

void Frame::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "BorderStyle")
        SetBorderStyle(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

void Frame::ApplyCaption()
{
    if (auto* g = static_cast<QGroupBox*>(Widget())) g->setTitle(PlainText(Caption()));
}

void Frame::ApplyColors()
{
    Control::ApplyColors();
    // Without auto-fill the container would show through the group box.
    if (Widget()) Widget()->setAutoFillBackground(true);
}

}  // namespace platform
