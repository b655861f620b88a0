/*
 * Queues tasks first in, first out and runs them on the thread that calls a Run method.
 */
#include "platform/core/ManualDispatcher.h"

#include <stdexcept>

namespace platform {

void ManualDispatcher::Post(Task task)
{
    if (!task) throw std::invalid_argument("ManualDispatcher: empty task");
    queue_.push_back(std::move(task));
}

bool ManualDispatcher::RunOne()
{
    if (queue_.empty()) return false;
    // Taken off the queue before the call, so the task may Post or Clear without destroying
    // itself.
    Task task = std::move(queue_.front());
    queue_.pop_front();
    task();
    return true;
}

size_t ManualDispatcher::RunPending()
{
    size_t count = queue_.size();
    size_t ran = 0;
    while (ran < count && RunOne()) ++ran;
    return ran;
}

size_t ManualDispatcher::RunAll(size_t maxTasks)
{
    size_t ran = 0;
    while (ran < maxTasks && RunOne()) ++ran;
    return ran;
}

}  // namespace platform
