#pragma once
// A VB Timer control: raises Timer every Interval milliseconds while Enabled.
// Interval 0 never fires. Enabling an enabled timer does not restart its countdown; disabling and
// enabling again, or setting a new Interval, does.
#include <memory>

#include "platform/core/Event.h"

namespace platform {

class ITimer {
public:
    virtual ~ITimer() = default;

    virtual void SetInterval(int milliseconds) = 0;  // negative values are treated as 0
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;

    // Raised on the UI loop; a handler may disable, re-arm or destroy the timer.
    Event<> Timer;
};

class ITimerFactory {
public:
    virtual ~ITimerFactory() = default;
    // A new timer: Interval 0, Enabled true (VB's defaults), so it fires once an interval is set.
    virtual std::unique_ptr<ITimer> CreateTimer() = 0;
};

}  // namespace platform
