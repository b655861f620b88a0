/*
 * Keeps the check state in value_ and shows it through a QCheckBox. Clicks and code both go
 * through SetValue, which rewrites Qt's state, so the toggle Qt made on its own does not stick. A
 * click on a grayed box (2) gives checked (1).
 */
#include "platform/forms/CheckBox.h"

#include <QCheckBox>

#include "platform/core/VbConv.h"

namespace platform {

CheckBox::CheckBox() : Control(ControlKind::CheckBox)
{
    auto* box = new QCheckBox;
    // The user toggles between unchecked and checked; Qt's own state is always set from the model.
    QObject::connect(box, &QCheckBox::clicked, box,
                     [this] { SetValue(value_ == vbChecked ? vbUnchecked : vbChecked); });
    // AttachWidget calls the virtual ApplyCaption, which in this constructor's body already
    // resolves to the override below.
    AttachWidget(box);
}

void CheckBox::SetValue(int value)
{
    if (value < 0 || value > 2) throw VbError(380, Name(), "Invalid property value");
    const bool changed = value != value_;
    value_ = value;
    if (auto* box = static_cast<QCheckBox*>(Widget())) {
        const QSignalBlocker block(box);
        box->setTristate(value == vbGrayed);
        box->setCheckState(value == vbChecked  ? Qt::Checked
                           : value == vbGrayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
    }
    // Raised last, so a handler reads the new Value and sees the box already updated; setting the
    // same value raises nothing.
    if (changed) Click.Raise();
}

void CheckBox::SetAlignment(int alignment)
{
    if (alignment < 0 || alignment > 1) throw VbError(380, Name(), "Invalid property value");
    alignment_ = alignment;
    if (QWidget* box = Widget()) box->setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Value")
        SetValue(CLng(value));
    else if (name == "Alignment")
        SetAlignment(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

void CheckBox::ApplyCaption()
{
    if (auto* box = static_cast<QCheckBox*>(Widget())) box->setText(PlainText(Caption()));
}

}  // namespace platform
