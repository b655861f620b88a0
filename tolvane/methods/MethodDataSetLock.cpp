/*
 * Holds the data-set lock for one page or, where the lock is refused, a locked state of the user
 * interfaces. Take remembers the context only weakly, so GiveBack has nothing to do once the
 * context is gone.
 */
#include "tolvane/methods/MethodDataSetLock.h"

#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/MethodRuntime.h"

namespace tolvane {

MethodDataSetLock::MethodDataSetLock(std::string traceLabel)
    : traceLabel_(std::move(traceLabel)),
      lockState_([this] { return MethodRuntime::LockState(context_); },
                 [this](const bool& locked) { MethodRuntime::SetLockState(context_, locked); })
{
}

void MethodDataSetLock::Take(const std::shared_ptr<runtime::DTMContext>& context)
{
    if (!context) return;
    // Must be set before lockState_ is used, because both of its accessors read context_ when they
    // are called.
    context_ = context;
    if (!context->Parameters().LockDataSet()) lockState_.Set(true);
}

void MethodDataSetLock::GiveBack()
{
    const auto context = context_.lock();
    if (!context) return;
    if (context->GUIManager().GUIs().empty()) UnlockDataSet(*context);
    // Restore writes through context_, so the reset has to come after it.
    lockState_.Restore();
    context_.reset();
}

void MethodDataSetLock::UnlockDataSet(runtime::DTMContext& context) const
{
    runtime::ParameterCollection& parameters = context.Parameters();
    bool foreignLocked = parameters.IsForeignLocked();
    if (!foreignLocked && !context.GUIManager().IsLocked()) {
        parameters.UnlockDataSet(&foreignLocked);
        WriteTrace(traceLabel_, "UnlockDataSet called", &context);
    } else {
        WriteTrace(traceLabel_, "UnlockDataSet NOT called, because of foreign lock", &context);
    }
}

}  // namespace tolvane
