/*
 * Wraps a QPushButton and raises Click for its clicked signal, whichever way the button was
 * pressed. Default is passed on to Qt, while Cancel is only stored.
 */
#include "platform/forms/CommandButton.h"

#include <QPushButton>
#include <QStyleOptionButton>

#include "platform/core/VbConv.h"
#include "platform/forms/StylePalette.h"

namespace platform {

CommandButton::CommandButton() : Control(ControlKind::CommandButton)
{
    auto* button = new SharedPaletteWidget<QPushButton, QStyleOptionButton>;
    // Qt turns autoDefault on for buttons in a dialog, where a focused one would take over Enter;
    // with it off, only SetDefault makes a default button.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click.Raise(); });
    AttachWidget(button);
}

void CommandButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    if (auto* b = static_cast<QPushButton*>(Widget())) b->setDefault(isDefault);
}

void CommandButton::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Default")
        SetDefault(CBool(value));
    else if (name == "Cancel")
        SetCancel(CBool(value));
    else
        Control::SetDesignProperty(name, value);
}

void CommandButton::ApplyCaption()
{
    if (auto* b = static_cast<QPushButton*>(Widget())) b->setText(PlainText(Caption()));
}

}  // namespace platform
