/*
 * Keeps a Single range and value and mirrors them onto an integer Qt bar. Each setter validates
 * first, stores, then calls Show, so a rejected value changes nothing.
 */
#include "platform/forms/ProgressBar.h"

#include <QProgressBar>
#include <cmath>

#include "platform/core/VbConv.h"

namespace platform {

namespace {
constexpr int kSteps = 10000;  // the widget's integer range stands for Min..Max
}

ProgressBar::ProgressBar() : Control(ControlKind::ProgressBar)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, kSteps);
    bar->setTextVisible(false);
    AttachWidget(bar);
    Show();
}

// Min stays strictly below Max, which keeps the division in Show from being by zero. With Max
// still 100, a Min of 200 is refused: raise Max first.
void ProgressBar::SetMin(float min)
{
    if (min >= max_) throw VbError(380, Name(), "Invalid property value");
    min_ = min;
    value_ = std::max(value_, min_);
    Show();
}

void ProgressBar::SetMax(float max)
{
    if (max <= min_) throw VbError(380, Name(), "Invalid property value");
    max_ = max;
    value_ = std::min(value_, max_);
    Show();
}

void ProgressBar::SetValue(float value)
{
    if (value < min_ || value > max_) throw VbError(380, Name(), "Invalid property value");
    value_ = value;
    Show();
}

void ProgressBar::Show()
{
    if (auto* bar = static_cast<QProgressBar*>(Widget())) {
        // With 0 to 50 and a value of 12.5, the bar gets 2500 of 10000.
        bar->setValue(static_cast<int>(std::lround((value_ - min_) / (max_ - min_) * kSteps)));
    }
}

void ProgressBar::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Min")
        SetMin(CSng(value));
    else if (name == "Max")
        SetMax(CSng(value));
    else if (name == "Value")
        SetValue(CSng(value));
    else
        Control::SetDesignProperty(name, value);
}

}  // namespace platform
