#pragma once
// ITimer on a QTimer, with VB semantics: Interval 0 never fires (a zero QTimer would fire on every
// loop pass), enabling an enabled timer leaves its countdown alone, a new Interval restarts it.
#include <QTimer>
#include <memory>

#include "platform/core/ITimer.h"

namespace platform {

class QtTimer : public ITimer {
public:
    QtTimer();
    ~QtTimer() override;

    void SetInterval(int milliseconds) override;
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

    // For tests: whether the underlying QTimer runs, and how often its countdown was (re)started.
    bool Running() const { return timer_->isActive(); }
    int Starts() const { return starts_; }

private:
    void Apply(bool restart);

    // Deleted later, so that a Timer handler may destroy this object from inside the timeout.
    struct Later {
        void operator()(QTimer* t) const { t->deleteLater(); }
    };
    std::unique_ptr<QTimer, Later> timer_;
    int interval_ = 0;
    int starts_ = 0;
    bool enabled_ = true;
};

class QtTimerFactory : public ITimerFactory {
public:
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<QtTimer>(); }
};

}  // namespace platform
