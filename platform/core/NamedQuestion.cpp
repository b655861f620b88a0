/*
 * Routes a question to the box's by-name interface if it has one, else to the plain one.
 */
#include "platform/core/NamedQuestion.h"

namespace platform {

int AskQuestion(IMessageBox& box, const std::string& name, const std::string& prompt, int buttons,
                const std::string& title)
{
    // A cross-cast: INamedQuestions is unrelated to IMessageBox, so the box's dynamic type
    // decides, and null means it lacks the interface.
    if (auto* named = dynamic_cast<INamedQuestions*>(&box))
        return named->ShowQuestion(name, prompt, buttons, title);
    return box.Show(prompt, buttons, title);
}

int AskQuestion(IMessageBox& box, const std::string& name, const ListedMessage& message, int buttons,
                const std::string& title)
{
    if (auto* named = dynamic_cast<INamedQuestions*>(&box))
        return named->ShowListedQuestion(name, message, buttons, title);
    return box.ShowListed(message, buttons, title);
}

}  // namespace platform
