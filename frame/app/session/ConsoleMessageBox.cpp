/*
 * Answers the message boxes of a command-line run without a person, writing each box and the
 * answer it got as one line to a stream. ParseAnswers turns a NAME=ANSWER list into the map the
 * constructor takes, checked against the same question table that Answer consults later. The Show
 * calls all end in Answer, which prefers the given answer, then the table's answer for an
 * unanswered question, then the box's default, taking the first two only if the box has that
 * button. Question names met on the way gather in asked_, so TellUnused belongs after the last
 * box.
 */
#include "frame/app/session/ConsoleMessageBox.h"

#include <cctype>
#include <cstdint>

#include "frame/app/session/FrameTexts.h"

namespace frame {
namespace {

// Pairs a word of the command line with the button value it stands for. The words are lower case
// because ParseAnswers lowers its input before comparing.
struct Word {
    const char* text;
    int answer;
};
// The order here is also the order in which Choices lists the words.
constexpr Word kWords[] = {{"yes", platform::vbYes},      {"no", platform::vbNo},
                           {"ok", platform::vbOK},        {"cancel", platform::vbCancel},
                           {"abort", platform::vbAbort},  {"retry", platform::vbRetry},
                           {"ignore", platform::vbIgnore}};

constexpr int kYesNo = platform::vbYesNo;
constexpr int kYesNoCancel = platform::vbYesNoCancel;
constexpr int kYes = platform::vbYes;
constexpr int kNo = platform::vbNo;

// Every question a command-line run can meet. A Yes to a connection question cancels the connection;
// the other questions write (or save) on a Yes.
constexpr ConsoleMessageBox::Question kQuestions[] = {
    {"other-device-type", kYesNo, kYes, "the device is of another type: cancel the connection?"},
    {"unsupported-firmware", kYesNo, kYes, "firmware 1.1, not supported: cancel the connection?"},
    {"older-firmware", kYesNo, kYes, "firmware 1.2, older than supported: cancel the connection?"},
    {"unsupported-old-firmware", kYesNo, kYes, "firmware 2.1, not supported: cancel the connection?"},
    {"newer-firmware", kYesNo, kYes, "firmware 3 or later (not R.2), newer: cancel the connection?"},
    {"unknown-firmware", kYesNo, kYes, "another firmware revision (0.x, 2.0, ...): cancel the connection?"},
    {"hardware-mismatch", kYesNo, kNo, "the device's order code does not fit the data set: transfer anyway?"},
    {"empty-project", kYesNo, kNo, "the project holds nothing (no such file): download initial values?"},
    {"write-initial", kYesNo, kNo,
     "the project does not hold values the download writes: write their initial values?"},
    {"write-lacked", kYesNo, kNo,
     "values the download writes are marked as lacked or as not present in the device: write them?"},
    {"run-command", kYesNo, kNo, "a page's command button: execute the command now?"},
    {"overwrite-data-file", kYesNo, kNo, "the measured values' file is no data file: empty it?"},
    {"save-changes", kYesNoCancel, platform::vbCancel, "closing the window: save changes to the project?"},
};

constexpr int32_t kEnglish = 0x0409;

// The word of the list that gives `answer`.
std::string WordOf(int answer)
{
    // A value outside the list comes back as its decimal number, so the result is never empty;
    // AnswerText relies on that when it changes the first character.
    for (const Word& w : kWords)
        if (w.answer == answer) return w.text;
    return std::to_string(answer);
}

// Leaves `answer` untouched when the word is unknown, so callers must look at the result first.
bool AnswerOf(const std::string& word, int& answer)
{
    for (const Word& w : kWords)
        if (word == w.text) {
            answer = w.answer;
            return true;
        }
    return false;
}

// The pointer leads into the constant table and stays valid for the whole run. The comparison is
// exact, and null means that no question has this name.
const ConsoleMessageBox::Question* Find(const std::string& name)
{
    for (const ConsoleMessageBox::Question& q : kQuestions)
        if (name == q.name) return &q;
    return nullptr;
}

std::string Names()
{
    std::string names;
    for (const ConsoleMessageBox::Question& q : kQuestions)
        names += (names.empty() ? "" : ", ") + std::string(q.name);
    return names;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Blank text has to leave here: substr with npos as its start would throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Writes each line break as the two characters \n, so that a prompt of several lines still takes
// one line of output. A carriage return followed by a line feed counts as one break, and a lone
// carriage return counts too.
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

std::span<const ConsoleMessageBox::Question> ConsoleMessageBox::Questions()
{
    return kQuestions;
}

// The stream is held by reference and must outlive this object. Without texts the notes are in
// English.
ConsoleMessageBox::ConsoleMessageBox(std::ostream& out, Answers answers,
                                     std::shared_ptr<const FrameTexts> texts)
    : out_(out), answers_(std::move(answers)), texts_(std::move(texts))
{
    if (!texts_) texts_ = std::make_shared<FrameTexts>(kEnglish);
}

// Passes no name, so an answer from the command line can't reach this box; with more than an OK
// button it gets the default and a note.
int ConsoleMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    return Answer(nullptr, prompt, buttons, title);
}

int ConsoleMessageBox::ShowQuestion(const std::string& name, const std::string& prompt, int buttons,
                                    const std::string& title)
{
    return Answer(&name, prompt, buttons, title);
}

int ConsoleMessageBox::ShowListedQuestion(const std::string& name, const platform::ListedMessage& message,
                                          int buttons, const std::string& title)
{
    return Answer(&name, platform::ListedText(message), buttons, title);
}

// `name` may be null or empty, and both count as unnamed. A note is written only when a choice was
// made without a fitting answer from the command line.
int ConsoleMessageBox::Answer(const std::string* name, const std::string& prompt, int buttons,
                              const std::string& title)
{
    ++shown_;
    int answer = platform::MsgBoxDefaultAnswer(buttons);
    std::string note;
    if (const Question* question = name ? Find(*name) : nullptr) {
        // Marked as asked even if the given answer turns out not to fit. The note below already
        // reports that case, and TellUnused would otherwise list the same answer as unused.
        asked_.insert(question->name);
        const auto given = answers_.find(question->name);
        // ParseAnswers checked the answer against the table's buttons, but the box may come with
        // others. With save-changes=cancel and a box of only Yes and No, the given Cancel is
        // passed over, the table's Cancel doesn't fit either, and the box's default stands.
        if (given != answers_.end() && platform::MsgBoxHasButton(buttons, given->second)) {
            answer = given->second;
        } else {
            if (platform::MsgBoxHasButton(buttons, question->unanswered)) answer = question->unanswered;
            note = given == answers_.end()
                       ? texts_->Text("frame_QuestionNotAnswered",
                                      {question->name, AnswerText(answer), Choices(buttons)})
                       : texts_->Text("frame_AnswerDoesNotFit", {question->name, WordOf(given->second),
                                                                 ButtonsText(buttons), AnswerText(answer)});
        }
    } else if ((buttons & 7) != platform::vbOKOnly) {
        // Nobody can say which of its answers writes nothing: it takes the one a person's Enter gives.
        note = name && !name->empty() ? texts_->Text("frame_QuestionNameUnknown", {*name, AnswerText(answer)})
                                      : texts_->Text("frame_QuestionUnnamed", AnswerText(answer));
    }
    // A command question left unanswered ends in "[run-command: Yes/No] -> No". Title and prompt
    // go through OneLine to keep the record on one line.
    out_ << "MESSAGE " << (title.empty() ? "Corvex" : OneLine(title)) << ": " << OneLine(prompt) << " ["
         << (name && !name->empty() ? *name + ": " : "") << ButtonsText(buttons) << "] -> "
         << AnswerText(answer) << "\n";
    if (!note.empty()) out_ << "corvex-frame: " << note << "\n";
    // Flushed at once, so that the record is out before the caller acts on the answer.
    out_.flush();
    return answer;
}

// Returns true when every given answer had its question come up; otherwise it lists the others as
// name=word and returns false.
bool ConsoleMessageBox::TellUnused()
{
    std::string unused;
    for (const auto& [name, answer] : answers_)
        if (!asked_.contains(name)) unused += (unused.empty() ? "" : ", ") + name + "=" + WordOf(answer);
    if (unused.empty()) return true;
    out_ << "corvex-frame: " << texts_->Text("frame_AnswersNotUsed", unused) << "\n";
    out_.flush();
    return false;
}

// Stops at the first bad item with the reason in `error`; `answers` then still holds the items
// read before it.
bool ConsoleMessageBox::ParseAnswers(const std::string& list, Answers& answers, std::string& error)
{
    size_t start = 0;
    // The last item sets `start` to one past the size, which ends the loop. With <= an empty list
    // or a trailing comma still yields one empty item, and that is refused for lack of an equals
    // sign.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string item = Trimmed(list.substr(start, comma - start));
        start = comma + 1;
        // Lowered as a whole, so "Run-Command=YES" is accepted. The cast matters because tolower
        // is undefined for negative char values.
        for (char& c : item) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            // An answer without its question would go to whichever question came first.
            error = "--answers: \"" + item + "\" names no question; answer each question by its name, " +
                    "NAME=ANSWER, NAME one of " + Names();
            return false;
        }
        const std::string name = Trimmed(item.substr(0, equals));
        const std::string word = Trimmed(item.substr(equals + 1));
        const Question* question = Find(name);
        if (!question) {
            error = "--answers: \"" + name + "\" is no question's name; the names are " + Names();
            return false;
        }
        int answer = 0;
        // The word must be known and also be a button of this very question: save-changes takes
        // cancel, while run-command=cancel is refused with "takes yes|no".
        if (!AnswerOf(word, answer) || !platform::MsgBoxHasButton(question->buttons, answer)) {
            error = "--answers: " + name + " takes " + Choices(question->buttons) + ", not \"" + word + "\"";
            return false;
        }
        // emplace keeps the first entry and reports the clash, so a repeated name is refused even
        // with the same answer.
        if (!answers.emplace(name, answer).second) {
            error = "--answers: " + name + " is answered twice";
            return false;
        }
    }
    return true;
}

std::string ConsoleMessageBox::ButtonsText(int buttons)
{
    // The low three bits hold the button set; icon and default button lie above them. For 292,
    // which is 256 + 32 + 4, the mask leaves 4, Yes/No.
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

// Gives the words as they are typed after the equals sign, for example "yes|no|cancel", unlike the
// captions of ButtonsText.
std::string ConsoleMessageBox::Choices(int buttons)
{
    std::string choices;
    for (const auto& w : kWords)
        if (platform::MsgBoxHasButton(buttons, w.answer))
            choices += (choices.empty() ? "" : "|") + std::string(w.text);
    return choices;
}

std::string ConsoleMessageBox::AnswerWord(int answer)
{
    return WordOf(answer);
}

std::string ConsoleMessageBox::AnswerText(int answer)
{
    std::string text = WordOf(answer);
    // Turns "yes" into "Yes"; the digits of an unlisted value stay as they are.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace frame
