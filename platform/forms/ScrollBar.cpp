/*
 * Keeps bounds, value and steps in its own fields and shows them on a QScrollBar. Setters check
 * and store, then ApplyRange pushes the whole state to the widget; moves made on the widget come
 * back through WidgetMoved, which raises Scroll or Change. updating_ keeps a push from being taken
 * for a move by the user.
 */
#include "platform/forms/ScrollBar.h"

#include <QScrollBar>

#include "platform/core/VbConv.h"

namespace platform {

namespace {

void CheckInteger(int v, const std::string& name)
{
    // The limits of a signed 16-bit integer.
    if (v < -32768 || v > 32767) throw VbError(380, name, "Invalid property value");
}

}  // namespace

ScrollBar::ScrollBar(ControlKind kind) : Control(kind)
{
    auto* bar = new QScrollBar(kind == ControlKind::VScrollBar ? Qt::Vertical : Qt::Horizontal);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int position) { WidgetMoved(position); });
    // Moves during a drag raise only Scroll, so Change for the final position has to come from the
    // release.
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, [this] { Change.Raise(); });
    AttachWidget(bar);
    ApplyRange();
}

void ScrollBar::ApplyRange()
{
    auto* bar = static_cast<QScrollBar*>(Widget());
    if (!bar) return;
    // setRange may move the widget's own value and signal it before setValue runs; the flag keeps
    // that passing position out of value_.
    updating_ = true;
    // QScrollBar wants the smaller bound first. Min 100 and Max 0 become the range 0 to 100 with
    // the direction turned round, so value_ needs no conversion.
    const bool reversed = max_ < min_;
    bar->setInvertedAppearance(reversed);
    bar->setInvertedControls(reversed);
    bar->setRange(std::min(min_, max_), std::max(min_, max_));
    bar->setSingleStep(smallChange_);
    bar->setPageStep(largeChange_);
    bar->setValue(value_);
    updating_ = false;
}

void ScrollBar::WidgetMoved(int position)
{
    if (updating_ || position == value_) return;
    value_ = position;
    if (static_cast<QScrollBar*>(Widget())->isSliderDown())
        Scroll.Raise();
    else
        Change.Raise();
}

void ScrollBar::SetMin(int min)
{
    CheckInteger(min, Name());
    min_ = min;
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    ApplyRange();
}

void ScrollBar::SetMax(int max)
{
    CheckInteger(max, Name());
    max_ = max;
    // A value left outside is pulled in without a Change event: Value 50 becomes 30 when Max drops
    // to 30 with Min at 0.
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    ApplyRange();
}

void ScrollBar::SetValue(int value)
{
    if (value < std::min(min_, max_) || value > std::max(min_, max_))
        throw VbError(380, Name(), "Invalid property value");
    if (value == value_) return;
    value_ = value;
    ApplyRange();
    Change.Raise();
}

void ScrollBar::SetSmallChange(int change)
{
    if (change < 0) throw VbError(380, Name(), "Invalid property value");
    smallChange_ = change;
    ApplyRange();
}

void ScrollBar::SetLargeChange(int change)
{
    if (change < 0) throw VbError(380, Name(), "Invalid property value");
    largeChange_ = change;
    ApplyRange();
}

// Value is checked against the bounds in force when it arrives, so a Value outside the default 0
// to 32767 needs its Min or Max set first.
void ScrollBar::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Min")
        SetMin(CInt(value));
    else if (name == "Max")
        SetMax(CInt(value));
    else if (name == "Value")
        SetValue(CInt(value));
    else if (name == "SmallChange")
        SetSmallChange(CInt(value));
    else if (name == "LargeChange")
        SetLargeChange(CInt(value));
    else
        Control::SetDesignProperty(name, value);
}

}  // namespace platform
