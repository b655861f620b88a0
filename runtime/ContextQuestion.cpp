/*
 * Chooses, for a question known by its name, between the context's own MessageBox and the
 * platform's named-question call, depending on whether private dialogs are allowed.
 */
#include "runtime/ContextQuestion.h"

#include "platform/core/NamedQuestion.h"
#include "platform/core/Services.h"
#include "runtime/DTMContext.h"

namespace runtime::ContextQuestion {

int Ask(DTMContext& context, const std::string& name, const std::string& prompt, int buttons,
        const std::string& title)
{
    // With dialogs forbidden the name goes unused: the context records the prompt and returns the
    // default answer.
    if (!context.PrivateDialogEnabled()) return context.MessageBox(prompt, buttons, title);
    return platform::AskQuestion(platform::Services::Current().MessageBox(), name, prompt, buttons, title);
}

int Ask(DTMContext& context, const std::string& name, const platform::ListedMessage& message, int buttons)
{
    if (!context.PrivateDialogEnabled()) return context.MessageBox(message, buttons);
    return platform::AskQuestion(platform::Services::Current().MessageBox(), name, message, buttons);
}

}  // namespace runtime::ContextQuestion
