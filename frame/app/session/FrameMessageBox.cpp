/*
 * Stands between the callers and the real message boxes: each request first passes Shows, which
 * counts it or holds it back, and then goes to the box chosen by BoxFor. Plain and named requests
 * meet in Ask; listed ones take the same two steps on their own so that the list reaches the box
 * intact. A ReleaseScope switches on the holding back for its lifetime.
 */
#include "frame/app/session/FrameMessageBox.h"

#include "frame/app/session/ConsoleMessageBox.h"

namespace frame {

FrameMessageBox::FrameMessageBox(std::shared_ptr<platform::IMessageBox> shown, std::ostream* notShown,
                                 std::shared_ptr<platform::IMessageBox> person)
    : box_(std::move(shown)), person_(std::move(person)), notShown_(notShown)
{
}

int FrameMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    return Ask({}, prompt, buttons, title, {});
}

int FrameMessageBox::ShowQuestion(const std::string& name, const std::string& prompt, int buttons,
                                  const std::string& title)
{
    return Ask(name, prompt, buttons, title, {});
}

int FrameMessageBox::ShowListedQuestion(const std::string& name, const platform::ListedMessage& message,
                                        int buttons, const std::string& title)
{
    // OK is a fitting answer because Shows holds back only boxes with a lone OK button.
    if (!Shows(buttons, platform::ListedText(message))) return platform::vbOK;
    platform::IMessageBox* box = BoxFor(name, buttons);
    return box ? platform::AskQuestion(*box, name, message, buttons, title)
               : platform::MsgBoxDefaultAnswer(buttons);
}

bool FrameMessageBox::Shows(int buttons, const std::string& prompt)
{
    // The low three bits hold the button set, the higher ones icon and default button: vbYesNo
    // with a question icon is 4 + 32 = 36, and 36 & 7 is 4 again.
    const bool informs = (buttons & 7) == platform::vbOKOnly;
    if (releasing_ && informs && shownInRelease_ > 0) {
        if (notShown_)
            *notShown_ << "corvex-frame: not shown again during the same close: " << prompt << "\n";
        return false;
    }
    ++shown_;
    if (releasing_) ++shownInRelease_;
    return true;
}

platform::IMessageBox* FrameMessageBox::BoxFor(const std::string& name, int buttons) const
{
    if (person_ && (buttons & 7) != platform::vbOKOnly) {
        // A box that is no ConsoleMessageBox has no answers by name, so the question goes to the
        // person.
        const auto* console = dynamic_cast<const ConsoleMessageBox*>(box_.get());
        if (!console || !console->AnswersQuestion(name)) return person_.get();
    }
    return box_.get();
}

int FrameMessageBox::ShowListed(const platform::ListedMessage& message, int buttons, const std::string& title)
{
    if (!Shows(buttons, platform::ListedText(message))) return platform::vbOK;
    platform::IMessageBox* box = BoxFor({}, buttons);
    return box ? box->ShowListed(message, buttons, title) : platform::MsgBoxDefaultAnswer(buttons);
}

int FrameMessageBox::Ask(const std::string& name, const std::string& prompt, int buttons,
                         const std::string& title,
                         const std::vector<platform::QtMessageBox::ButtonText>& texts)
{
    if (!Shows(buttons, prompt)) return platform::vbOK;
    platform::IMessageBox* box = BoxFor(name, buttons);
    // The cast gives null for a null box as well, so this may come before the check for one.
    if (auto* dialog = dynamic_cast<platform::QtMessageBox*>(box); dialog && !texts.empty())
        return dialog->Show(prompt, buttons, title, texts);
    if (!box) return platform::MsgBoxDefaultAnswer(buttons);
    return name.empty() ? box->Show(prompt, buttons, title)
                        : platform::AskQuestion(*box, name, prompt, buttons, title);
}

FrameMessageBox::ReleaseScope::ReleaseScope(FrameMessageBox& box) : box_(box)
{
    box_.releasing_ = true;
    // Reset at the start and not at the end, so that ShownInRelease can still be read after the
    // scope.
    box_.shownInRelease_ = 0;
}

FrameMessageBox::ReleaseScope::~ReleaseScope()
{
    box_.releasing_ = false;
}

}  // namespace frame
