/*
 * Filters a reported completion twice, on arrival and again when the dispatcher runs it, because
 * the run may have changed in between.
 */
#include "tolvane/methods/MethodCompletions.h"

#include <algorithm>

#include "platform/core/Services.h"

namespace tolvane {

void MethodCompletions::Expect(const std::string& invokeId)
{
    if (!invokeId.empty()) expected_.push_back(invokeId);
}

void MethodCompletions::NewRun()
{
    // The new number makes queued deliveries fail their comparison: one posted under run 3 meets
    // run 4 and is dropped.
    ++run_;
    expected_.clear();
}

void MethodCompletions::Detach()
{
    NewRun();
    handler_ = nullptr;
}

void MethodCompletions::OnProcessProgress(const std::string&, int32_t, const platform::Variant&) {}

void MethodCompletions::OnProcessFinished(const std::string& invokeId, const platform::Variant& extra)
{
    if (std::find(expected_.begin(), expected_.end(), invokeId) == expected_.end()) return;
    platform::Services::Current().Dispatcher().Post([self = weak_from_this(), run = run_, invokeId, extra] {
        if (const auto completions = self.lock()) completions->Deliver(run, invokeId, extra);
    });
}

bool MethodCompletions::TakeExpected(const std::string& invokeId)
{
    const auto it = std::find(expected_.begin(), expected_.end(), invokeId);
    if (it == expected_.end()) return false;
    expected_.erase(it);
    return true;
}

void MethodCompletions::Deliver(uint64_t run, const std::string& invokeId, const platform::Variant& extra)
{
    // The run is compared first, so that a stale delivery cannot use up an id the new run expects.
    if (run != run_ || !TakeExpected(invokeId) || !handler_) return;
    // The copy outlives a Detach made inside the handler, which clears handler_ during the call.
    const Handler handler = handler_;
    handler(invokeId, extra);
}

}  // namespace tolvane
