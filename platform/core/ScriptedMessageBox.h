#pragma once
// A message box for tests: records every call and answers from a script; with the script used up
// it answers the box's default button. It never blocks.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/IMessageBox.h"

namespace platform {

class ScriptedMessageBox : public IMessageBox {
public:
    struct Call {
        std::string prompt;
        int buttons = 0;
        std::string title;
        int answer = 0;
    };

    int Show(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {}) override;

    // Queues answers for the next boxes, first in first out. An answer that is not a button of the
    // box it meets is still returned, but recorded in `mismatches` so a test can see its own mistake.
    void Script(int answer) { script_.push_back(answer); }
    void Script(std::initializer_list<int> answers) { script_.insert(script_.end(), answers); }
    size_t ScriptLeft() const { return script_.size(); }

    // Runs while a box is open, before it is answered (what the program does meanwhile).
    std::function<void(const Call&)> whileShown;

    std::vector<Call> calls;
    std::vector<Call> mismatches;

private:
    std::deque<int> script_;
};

}  // namespace platform
