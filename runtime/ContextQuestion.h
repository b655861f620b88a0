#pragma once
// DTMContext::MessageBox for a question known by its name (platform/core/NamedQuestion.h): while the
// frame forbids the DTM its own dialogs it is kept and answered as MessageBox does.
#include <string>

#include "platform/core/IMessageBox.h"

namespace runtime {

class DTMContext;

namespace ContextQuestion {

int Ask(DTMContext& context, const std::string& name, const std::string& prompt, int buttons,
        const std::string& title = {});
int Ask(DTMContext& context, const std::string& name, const platform::ListedMessage& message, int buttons);

}  // namespace ContextQuestion
}  // namespace runtime
