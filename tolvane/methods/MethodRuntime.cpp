#include "tolvane/methods/MethodRuntime.h"

#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"

namespace tolvane::MethodRuntime {
namespace {

std::shared_ptr<runtime::CommunicationManager> Communication(
    const std::weak_ptr<runtime::DTMContext>& context)
{
    const auto c = context.lock();
    return c ? runtime::ContextServices::Communication(*c) : nullptr;
}

}  // namespace

std::optional<bool> LockState(const std::weak_ptr<runtime::DTMContext>& context)
{
    const auto c = context.lock();
    if (!c) return std::nullopt;
    return c->GUIManager().IsLocked();
}

void SetLockState(const std::weak_ptr<runtime::DTMContext>& context, bool locked)
{
    if (const auto c = context.lock()) c->GUIManager().SetLockState(locked);
}

std::optional<int32_t> RetryCount(const std::weak_ptr<runtime::DTMContext>& context)
{
    const auto comm = Communication(context);
    if (!comm) return std::nullopt;
    return comm->RetryCount();
}

void SetRetryCount(const std::weak_ptr<runtime::DTMContext>& context, int32_t count)
{
    if (const auto comm = Communication(context)) comm->SetRetryCount(count);
}

void ShowMessage(runtime::DTMContext& context, const std::string& key)
{
    const platform::Variant text = context.Dictionary().GetText("common_use", key, "text");
    context.MessageBox(platform::CStr(text), 0);
}

}  // namespace tolvane::MethodRuntime
