#include "tolvane/pagehost/MethodRunningFlag.h"

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/dtm/DTMState.h"

namespace tolvane {

namespace {

constexpr const char* kFlag = "IsMethodRunning";

std::shared_ptr<runtime::IPrivateDataElement> FlagElement(runtime::DTMContext& context)
{
    return context.Parameters().Item(kFlag);
}

}  // namespace

MethodRunningFlag::~MethodRunningFlag()
{
    try {
        Release();
    } catch (...) {
        // A data set that is going away keeps no flag worth clearing.
    }
}

bool MethodRunningFlag::Claim(const std::shared_ptr<runtime::DTMContext>& context)
{
    if (!context) return false;
    const auto flag = FlagElement(*context);
    DTMState* state = DTMStateOf(*context);
    // A flag that no live method holds (one set from outside, or whose holder went) is free.
    const bool held = !state || !state->MethodRunningHolder.expired();
    if (held && platform::CBool(flag->GetTransientValue())) {
        const platform::Variant text =
            context->Dictionary().GetText("common_use", "unable_to_start_method", "text");
        context->MessageBox(platform::CStr(text), 0);
        return false;
    }
    flag->LetTransientValue(platform::Variant(true));
    if (state) state->MethodRunningHolder = token_;
    claimedIn_ = context;
    return true;
}

bool MethodRunningFlag::Holds() const
{
    const auto context = claimedIn_.lock();
    if (!context) return false;
    const DTMState* state = DTMStateOf(*context);
    // Without a state object the claim cannot be checked against others; the page's own record counts.
    return !state || state->MethodRunningHolder.lock() == token_;
}

bool MethodRunningFlag::TellIfHeld(runtime::DTMContext& context)
{
    const DTMState* state = DTMStateOf(context);
    const auto flag = context.Parameters().Find(kFlag);
    if (!state || state->MethodRunningHolder.expired() || !flag ||
        !platform::CBool(flag->GetTransientValue()))
        return false;
    const platform::Variant text =
        context.Dictionary().GetText("common_use", "err_cant_terminate_method_in_process", "text");
    context.MessageBox(platform::CStr(text), 0);
    return true;
}

void MethodRunningFlag::Release()
{
    const auto context = claimedIn_.lock();
    if (!context || !Holds()) {
        claimedIn_.reset();
        return;
    }
    claimedIn_.reset();
    if (DTMState* state = DTMStateOf(*context)) state->MethodRunningHolder.reset();
    FlagElement(*context)->LetTransientValue(platform::Variant(false));
}

}  // namespace tolvane
