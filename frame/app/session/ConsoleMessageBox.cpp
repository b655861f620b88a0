#include "frame/app/session/ConsoleMessageBox.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "frame/app/session/FrameTexts.h"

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

constexpr int32_t kEnglish = 0x0409;

// The word of the list that gives `answer`.
std::string WordOf(int answer)
{
    for (const Word& w : kWords)
        if (w.answer == answer) return w.text;
    return std::to_string(answer);
}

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

ConsoleMessageBox::ConsoleMessageBox(std::ostream& out, std::vector<int> answers,
                                     std::shared_ptr<const FrameTexts> texts)
    : out_(out), answers_(answers.begin(), answers.end()), texts_(std::move(texts))
{
    if (!texts_) texts_ = std::make_shared<FrameTexts>(kEnglish);
}

int ConsoleMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    ++shown_;
    int answer = platform::MsgBoxDefaultAnswer(buttons);
    std::optional<int> misfit;
    // A box with only OK leaves an answer other than "ok" to the question that follows.
    const bool okOnly = (buttons & 7) == platform::vbOKOnly;
    if (!answers_.empty() && (!okOnly || answers_.front() == platform::vbOK)) {
        if (platform::MsgBoxHasButton(buttons, answers_.front()))
            answer = answers_.front();
        else
            misfit = answers_.front();
        answers_.pop_front();
    }
    out_ << "MESSAGE " << (title.empty() ? "Corvex" : OneLine(title)) << ": " << OneLine(prompt) << " ["
         << ButtonsText(buttons) << "] -> " << AnswerText(answer) << "\n";
    if (misfit)
        out_ << "corvex-frame: "
             << texts_->Text("frame_AnswerDoesNotFit",
                             {WordOf(*misfit), ButtonsText(buttons), AnswerText(answer)})
             << "\n";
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
    std::string text = WordOf(answer);
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace frame
