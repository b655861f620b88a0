#pragma once
// Posts work to the user-interface loop. Completions of the runtime are always posted, never run
// inside the call that started the work.
#include <functional>

namespace platform {

class IDispatcher {
public:
    using Task = std::function<void()>;
    virtual ~IDispatcher() = default;
    // Runs `task` later on the UI loop, after every task posted before it.
    virtual void Post(Task task) = 0;
};

}  // namespace platform
