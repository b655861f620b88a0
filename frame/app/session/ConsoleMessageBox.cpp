#include "frame/app/session/ConsoleMessageBox.h"

#include <cctype>

namespace frame {
namespace {

struct Word {
    const char* text;
    int answer;
};
constexpr Word kWords[] = {{"ok", platform::vbOK},         {"cancel", platform::vbCancel},
                           {"abort", platform::vbAbort},   {"retry", platform::vbRetry},
                           {"ignore", platform::vbIgnore}, {"yes", platform::vbYes},
                           {"no", platform::vbNo}};

std::string OneLine(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

ConsoleMessageBox::ConsoleMessageBox(std::ostream& out, std::vector<int> answers)
    : out_(out), answers_(answers.begin(), answers.end())
{
}

int ConsoleMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    ++shown_;
    int answer = platform::MsgBoxDefaultAnswer(buttons);
    // The list answers questions; a box with only an OK button takes nothing from it.
    if ((buttons & 7) != platform::vbOKOnly && !answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    out_ << "MESSAGE " << (title.empty() ? "Corvex" : OneLine(title)) << ": " << OneLine(prompt) << " ["
         << ButtonsText(buttons) << "] -> " << AnswerText(answer) << "\n";
    out_.flush();
    return answer;
}

bool ConsoleMessageBox::ParseAnswers(const std::string& list, std::vector<int>& answers, std::string& error)
{
    answers.clear();
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string word = list.substr(start, comma - start);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool found = false;
        for (const Word& w : kWords)
            if (word == w.text) {
                answers.push_back(w.answer);
                found = true;
            }
        if (!found) {
            error = "unknown answer \"" + word + "\" (use ok, cancel, abort, retry, ignore, yes, no)";
            return false;
        }
        start = comma + 1;
    }
    return true;
}

std::string ConsoleMessageBox::ButtonsText(int buttons)
{
    switch (buttons & 7) {
        case platform::vbOKCancel:
            return "OK/Cancel";
        case platform::vbAbortRetryIgnore:
            return "Abort/Retry/Ignore";
        case platform::vbYesNoCancel:
            return "Yes/No/Cancel";
        case platform::vbYesNo:
            return "Yes/No";
        case platform::vbRetryCancel:
            return "Retry/Cancel";
        default:
            return "OK";
    }
}

std::string ConsoleMessageBox::AnswerText(int answer)
{
    for (const Word& w : kWords)
        if (w.answer == answer) {
            std::string text = w.text;
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            return text;
        }
    return std::to_string(answer);
}

}  // namespace frame
