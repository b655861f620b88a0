#pragma once
// Sleep for tests: records each pause and, with a clock, moves its time (without firing timers).
#include <memory>
#include <vector>

#include "platform/core/FakeClock.h"
#include "platform/core/ISleep.h"

namespace platform {

class FakeSleep : public ISleep {
public:
    FakeSleep() = default;
    explicit FakeSleep(std::shared_ptr<FakeClock> clock) : clock_(std::move(clock)) {}

    void Sleep(int milliseconds) override
    {
        calls.push_back(milliseconds);
        if (clock_ && milliseconds > 0) clock_->Skip(milliseconds);
    }

    std::vector<int> calls;

private:
    std::shared_ptr<FakeClock> clock_;
};

}  // namespace platform
