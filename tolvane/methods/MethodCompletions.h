#pragma once
// The completions of a method's exchanges. Each exchange is expected under the current run; a new
// run (Cancel, a new start, a time-out) drops every completion of the runs before it, whether it has
// arrived already or not. A completion is always queued on the dispatcher and handed on from there,
// never inside the call that reported it, so a handler that starts the next exchange does not recurse.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/IPrivateProcess.h"

namespace tolvane {

class MethodCompletions : public runtime::IPrivateProcess,
                          public std::enable_shared_from_this<MethodCompletions> {
public:
    using Handler = std::function<void(const std::string& invokeId, const platform::Variant& extra)>;

    explicit MethodCompletions(Handler handler) : handler_(std::move(handler)) {}

    // The completion of `invokeId` belongs to the current run.
    void Expect(const std::string& invokeId);
    // Ends the current run: its completions are dropped.
    void NewRun();
    // Nothing is handed on any more (the owner goes).
    void Detach();
    bool Outstanding() const { return !expected_.empty(); }

    void OnProcessProgress(const std::string& invokeId, int32_t percent,
                           const platform::Variant& extra) override;
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override;

private:
    bool TakeExpected(const std::string& invokeId);
    void Deliver(uint64_t run, const std::string& invokeId, const platform::Variant& extra);

    Handler handler_;
    uint64_t run_ = 0;
    std::vector<std::string> expected_;
};

}  // namespace tolvane
