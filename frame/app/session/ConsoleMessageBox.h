#pragma once
// The frame program's message box: prints every box as one line
//   MESSAGE <title>: <text> [<buttons>] -> <answer>
// (line breaks of the text as \n) and answers the boxes from the given list, in order, or with the
// box's default button once the list is used up. A box with only OK takes an "ok" of the list and
// leaves any other answer to the question it is meant for; a question given an answer it has no
// button for takes its default, and a line names the answer that did not fit.
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/IMessageBox.h"

namespace frame {

class FrameTexts;

class ConsoleMessageBox : public platform::IMessageBox {
public:
    // Without `texts` the built-in English texts speak.
    ConsoleMessageBox(std::ostream& out, std::vector<int> answers,
                      std::shared_ptr<const FrameTexts> texts = nullptr);

    int Show(const std::string& prompt, int buttons = platform::vbOKOnly,
             const std::string& title = {}) override;

    // "yes,no,ok" -> vbYes, vbNo, vbOK; false with `error` for an unknown word.
    static bool ParseAnswers(const std::string& list, std::vector<int>& answers, std::string& error);
    static std::string ButtonsText(int buttons);
    static std::string AnswerText(int answer);

    size_t Shown() const { return shown_; }

private:
    std::ostream& out_;
    std::deque<int> answers_;
    std::shared_ptr<const FrameTexts> texts_;
    size_t shown_ = 0;
};

}  // namespace frame
