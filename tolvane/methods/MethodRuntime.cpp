/*
 * Small helpers between the method pages and the services of a context. Those for the lock state
 * and the retry count take a weak pointer and lock it for the one call, so a page may still call
 * them when its context has gone: the getter then gives no value and the setter does nothing.
 * ShowMessage and LevelToWrite take a reference and need a live context.
 */
#include "tolvane/methods/MethodRuntime.h"

#include <algorithm>

#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::MethodRuntime {
namespace {

// Null for an expired context as well as for a missing manager, so callers test one pointer for
// both cases.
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

int32_t LevelToWrite(runtime::DTMContext& context, const std::vector<std::string>& groups)
{
    int32_t level = 0;
    // The cast gives null for a null element or one of another type, and neither raises the level.
    const auto need = [&level](const std::shared_ptr<runtime::IPrivateDataElement>& element) {
        if (const auto* e = dynamic_cast<const clsDataElement*>(element.get()))
            level = std::max(level, e->RequiredUserLevel);
    };
    runtime::ParameterCollection& parameters = context.Parameters();
    for (const std::string& group : groups) {
        const auto element = parameters.Find(group);
        // A missing group is skipped before its members are asked for. With a group at 2 and
        // members at 2 and 4 the result is 4; with no group found it stays 0.
        if (!element) continue;
        need(element);
        for (const auto& member : parameters.GetGroupMembers(group)) need(member);
    }
    return level;
}

}  // namespace tolvane::MethodRuntime
