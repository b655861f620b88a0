#pragma once
// Posts work to the user-interface loop. Completions of the runtime are always posted, never run
// inside the call that started the work.
#include <cstddef>
#include <functional>

namespace platform {

class IDispatcher {
public:
    using Task = std::function<void()>;
    virtual ~IDispatcher() = default;
    // Runs `task` later on the UI loop, after every task posted before it.
    virtual void Post(Task task) = 0;
    // Runs what is already waiting on the UI loop, once (VB DoEvents); work posted meanwhile waits.
    // Returns how many tasks ran, where the loop can tell.
    virtual size_t RunPending() { return 0; }
};

}  // namespace platform
