/*
 * Drives a QTimer from an interval and an enabled flag; both setters store their value and leave
 * starting and stopping to Apply.
 */
#include "platform/forms/QtTimer.h"

namespace platform {

QtTimer::QtTimer() : timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Timer.Raise(); });
}

QtTimer::~QtTimer()
{
    // The QTimer is deleted later and so outlives this object; without these two calls a timeout
    // could still reach the destroyed one.
    timer_->stop();
    timer_->disconnect();
}

void QtTimer::SetInterval(int milliseconds)
{
    // A negative interval becomes 0, which Apply treats as stopped.
    interval_ = std::max(0, milliseconds);
    Apply(true);
}

void QtTimer::SetEnabled(bool enabled)
{
    const bool restart = enabled != enabled_;
    enabled_ = enabled;
    Apply(restart);
}

void QtTimer::Apply(bool restart)
{
    if (!enabled_ || interval_ == 0) {
        timer_->stop();
        return;
    }
    if (restart || !timer_->isActive()) {
        timer_->start(interval_);
        ++starts_;
    }
}

}  // namespace platform
