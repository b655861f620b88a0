#pragma once
// The frame program's message box: prints every box as one line
//   MESSAGE <title>: <text> [<buttons>] -> <answer>
// (line breaks of the text as \n); a question shows its name before its buttons, [<name>: Yes/No].
// A question takes the answer given to its name (--answers NAME=ANSWER,...), else the answer that
// writes nothing, and a line says it was not answered. A question this frame does not know by name
// takes its default button, and a line says so; a box with only OK takes OK.
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>

#include "platform/core/IMessageBox.h"
#include "platform/core/NamedQuestion.h"

namespace frame {

class FrameTexts;

class ConsoleMessageBox : public platform::IMessageBox, public platform::INamedQuestions {
public:
    // The answers by question name.
    using Answers = std::map<std::string, int>;

    // A question the frame answers by name: its buttons and the answer that writes nothing.
    struct Question {
        const char* name;
        int buttons;     // the button set, vbYesNo or vbYesNoCancel
        int unanswered;  // taken when no answer names the question
        const char* about;
    };
    static std::span<const Question> Questions();

    // Without `texts` the built-in English texts speak.
    ConsoleMessageBox(std::ostream& out, Answers answers, std::shared_ptr<const FrameTexts> texts = nullptr);

    int Show(const std::string& prompt, int buttons = platform::vbOKOnly,
             const std::string& title = {}) override;
    int ShowQuestion(const std::string& name, const std::string& prompt, int buttons,
                     const std::string& title = {}) override;
    int ShowListedQuestion(const std::string& name, const platform::ListedMessage& message, int buttons,
                           const std::string& title = {}) override;

    // "write-lacked=yes,newer-firmware=no" -> the answers by name; false with `error` for a word that
    // names no question, an answer the question has no button for, or a question answered twice.
    static bool ParseAnswers(const std::string& list, Answers& answers, std::string& error);
    static std::string ButtonsText(int buttons);
    static std::string AnswerText(int answer);
    // "yes|no": the answers of a button set as --answers spells them; "no": one answer so.
    static std::string Choices(int buttons);
    static std::string AnswerWord(int answer);

    size_t Shown() const { return shown_; }
    // Whether an answer names the question `name`.
    bool AnswersQuestion(const std::string& name) const { return !name.empty() && answers_.contains(name); }
    // Names the answers whose question never came; false when there were any.
    bool TellUnused();

private:
    int Answer(const std::string* name, const std::string& prompt, int buttons, const std::string& title);

    std::ostream& out_;
    Answers answers_;
    std::set<std::string> asked_;
    std::shared_ptr<const FrameTexts> texts_;
    size_t shown_ = 0;
};

}  // namespace frame
