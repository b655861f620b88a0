#pragma once
// A question known by a name: short, stable and the same in every language ("hardware-mismatch"), so
// that a frame which answers its boxes without a person (from its command line) gives each answer to
// the question it was written for. A message box that answers by name implements INamedQuestions
// beside IMessageBox; any other box shows the question as it shows every box.
#include <string>

#include "platform/core/IMessageBox.h"

namespace platform {

class INamedQuestions {
public:
    virtual ~INamedQuestions() = default;
    virtual int ShowQuestion(const std::string& name, const std::string& prompt, int buttons,
                             const std::string& title = {}) = 0;
    virtual int ShowListedQuestion(const std::string& name, const ListedMessage& message, int buttons,
                                   const std::string& title = {}) = 0;
};

// Asks on `box`: by name where it answers by name, else with Show or ShowListed.
int AskQuestion(IMessageBox& box, const std::string& name, const std::string& prompt, int buttons,
                const std::string& title = {});
int AskQuestion(IMessageBox& box, const std::string& name, const ListedMessage& message, int buttons,
                const std::string& title = {});

}  // namespace platform
