#pragma once
// Posts tasks to the Qt event loop, in posting order. Tasks still queued when the dispatcher ends
// are dropped.
#include <QObject>
#include <memory>

#include "platform/core/IDispatcher.h"

namespace platform {

class QtDispatcher : public IDispatcher {
public:
    QtDispatcher();
    void Post(Task task) override;
    size_t RunPending() override;

private:
    std::unique_ptr<QObject> context_;
};

}  // namespace platform
