#pragma once
// The VB Timer control: raises Tick (VB's Timer event) every Interval milliseconds while Enabled.
// It runs on the timer service of the process (Services::Current().Timers()), so tests drive it with
// the fake clock. Interval 0 never fires; enabling a running timer does not restart it.
#include <memory>

#include "platform/core/ITimer.h"
#include "platform/forms/Control.h"

namespace platform {

class Timer : public Control {
public:
    Timer();

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);  // 0..65535, else VbError 380

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<> Tick;

protected:
    void EnabledChanged() override;

private:
    // The service timer is made on the first non-zero Interval: a timer that never fires needs none.
    void Arm();

    std::unique_ptr<ITimer> timer_;
    ScopedConnection connection_;
    int interval_ = 0;
};

}  // namespace platform
