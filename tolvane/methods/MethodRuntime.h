#pragma once
// The runtime services the method pages need beyond the runtime's own members: the settings a
// method holds while it runs, and the texts it shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvane/pages/common/HeldSetting.h"

namespace runtime {
class DTMContext;
}

namespace tolvane::MethodRuntime {

// The lock state of the context's user interfaces (GUIManager.SetLockState); no value without a context.
std::optional<bool> LockState(const std::weak_ptr<runtime::DTMContext>& context);
void SetLockState(const std::weak_ptr<runtime::DTMContext>& context, bool locked);
// CommunicationManager.RetryCount of the context; no value while no communication is attached.
std::optional<int32_t> RetryCount(const std::weak_ptr<runtime::DTMContext>& context);
void SetRetryCount(const std::weak_ptr<runtime::DTMContext>& context, int32_t count);

// The text of `key` in dictionary section "common_use" in an OK box; the answer is not used.
void ShowMessage(runtime::DTMContext& context, const std::string& key);

// The highest user level that a write of the objects (group keys, ending in "/") needs: the group
// elements' and their members' required levels; objects not in the data set count for nothing.
int32_t LevelToWrite(runtime::DTMContext& context, const std::vector<std::string>& groups);

}  // namespace tolvane::MethodRuntime
