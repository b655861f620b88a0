/*
 * Forwards a service timer's events as Tick, creating that timer only when an interval first calls
 * for it.
 */
#include "platform/forms/Timer.h"

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"

namespace platform {

Timer::Timer() : Control(ControlKind::Timer) {}

void Timer::SetInterval(int milliseconds)
{
    if (milliseconds < 0 || milliseconds > 65535) throw VbError(380, Name(), "Invalid property value");
    interval_ = milliseconds;
    // Once made, the timer also gets 0; before that, 0 is only remembered.
    if (timer_ || milliseconds > 0) {
        Arm();
        timer_->SetInterval(milliseconds);
    }
}

void Timer::EnabledChanged()
{
    if (timer_) timer_->SetEnabled(Enabled());
}

void Timer::Arm()
{
    if (timer_) return;
    timer_ = Services::Current().Timers().CreateTimer();
    // Enabled may have changed while there was no timer for EnabledChanged to tell.
    timer_->SetEnabled(Enabled());
    connection_ = timer_->Timer.Connect([this] { Tick.Raise(); });
}

void Timer::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Interval")
        SetInterval(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

}  // namespace platform
