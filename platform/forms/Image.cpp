/*
 * Shows a pixmap in a QLabel, at its own size or scaled to the control with Stretch. Picture and
 * flag are also kept in members, which the getters read.
 */
#include "platform/forms/Image.h"

#include <QLabel>

#include "platform/core/VbConv.h"

namespace platform {

Image::Image() : Control(ControlKind::Image)
{
    auto* label = new QLabel;
    // QLabel centres its content vertically by default; an unstretched picture must start at the
    // top.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AttachWidget(label);
}

void Image::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (auto* label = static_cast<QLabel*>(Widget())) label->setPixmap(picture);
}

void Image::SetStretch(bool stretch)
{
    stretch_ = stretch;
    if (auto* label = static_cast<QLabel*>(Widget())) label->setScaledContents(stretch);
}

void Image::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Stretch")
        SetStretch(CBool(value));
    else
        Control::SetDesignProperty(name, value);
}

}  // namespace platform
