#pragma once
// A dispatcher for tests: tasks wait in a queue until the test runs them.
#include <cstddef>
#include <deque>

#include "platform/core/IDispatcher.h"

namespace platform {

class ManualDispatcher : public IDispatcher {
public:
    void Post(Task task) override;

    // Runs the tasks queued at the moment of the call, in order; tasks they post wait for the next run.
    // Returns how many ran. An exception of a task reaches the caller; that task is gone, the rest wait.
    size_t RunPending() override;
    // Runs until the queue is empty, tasks posted meanwhile included, but no more than `maxTasks`
    // (so a task that keeps re-posting itself cannot hang a test). Returns how many ran.
    size_t RunAll(size_t maxTasks = 10000);
    // Runs the first queued task only; false when there was none.
    bool RunOne();

    size_t Pending() const { return queue_.size(); }
    void Clear() { queue_.clear(); }

private:
    std::deque<Task> queue_;
};

}  // namespace platform
