/*
 * Reads the transient value of "DataStatus" when a guard is constructed and writes it back when
 * the guard is destroyed. Values set in between, by the code or by rules it triggers, therefore
 * don't remain as the displayed state.
 */
#include "tolvane/pagehost/KeptDataSetState.h"

#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"

namespace tolvane {
namespace {

constexpr const char* kDataStatus = "DataStatus";

}  // namespace

platform::Variant DataSetStateOf(runtime::DTMContext& context)
{
    const auto status = context.Parameters().Find(kDataStatus);
    return status ? status->GetTransientValue() : platform::Variant();
}

// The guard's destructor calls this, possibly while another exception unwinds the stack, so no
// exception may leave it.
void RestoreDataSetState(runtime::DTMContext& context, const platform::Variant& before)
{
    try {
        const auto status = context.Parameters().Find(kDataStatus);
        if (!status || before.IsEmpty() || status->GetTransientValue().SameAs(before)) return;
        status->LetTransientValue(before);
        context.Parameters().NotifyChanged(status, "");
    } catch (...) {
        // The state shown is only a display; a failure leaves it as the change made it.
    }
}

KeptDataSetState::KeptDataSetState(runtime::DTMContext& context)
    : context_(context), before_(DataSetStateOf(context))
{
}

KeptDataSetState::~KeptDataSetState()
{
    RestoreDataSetState(context_, before_);
}

}  // namespace tolvane
