#include "platform/forms/OptionButton.h"

#include <QRadioButton>

#include "platform/core/VbConv.h"

namespace platform {

OptionButton::OptionButton() : Control(ControlKind::OptionButton)
{
    auto* button = new QRadioButton;
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool checked) { Toggled(checked); });
    AttachWidget(button);
}

void OptionButton::Toggled(bool checked)
{
    // Qt clears the other buttons of the container; their model follows here.
    if (checked == value_) return;
    value_ = checked;
    if (checked) Click.Raise();
}

void OptionButton::SetValue(bool value)
{
    auto* button = static_cast<QRadioButton*>(Widget());
    if (!button) {
        value_ = value;
        return;
    }
    if (value) {
        button->setChecked(true);
        return;
    }
    // An exclusive button cannot be cleared directly; VB allows a container with none selected.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
    value_ = false;
}

void OptionButton::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Value")
        SetValue(CBool(value));
    else
        Control::SetDesignProperty(name, value);
}

void OptionButton::ApplyCaption()
{
    if (auto* b = static_cast<QRadioButton*>(Widget())) b->setText(PlainText(Caption()));
}

}  // namespace platform
