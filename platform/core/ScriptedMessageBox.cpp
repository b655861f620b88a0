/*
 * Answers a message box from a queue or with its default button, and logs the call.
 */
#include "platform/core/ScriptedMessageBox.h"

namespace platform {

int ScriptedMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    Call call{prompt, buttons, title, 0};
    // Runs before the queue is looked at, so the callback can still script this answer.
    if (whileShown) whileShown(call);
    if (script_.empty()) {
        call.answer = MsgBoxDefaultAnswer(buttons);
    } else {
        call.answer = script_.front();
        script_.pop_front();
        if (!MsgBoxHasButton(buttons, call.answer)) mismatches.push_back(call);
    }
    calls.push_back(call);
    return call.answer;
}

}  // namespace platform
