#pragma once
// The message box of a frame session, in front of the one that shows the boxes (the console answers
// or the Qt dialog): it counts the boxes shown, and lets the frame's own questions name their buttons
// where the dialog can show names. While a window's user interface is released, one close gives one
// box: the first that only informs is shown, later ones of the same release go to the session's error
// output; questions are always shown. On a display a person is there: a question the console answers
// do not name goes to the person's box.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/NamedQuestion.h"
#include "platform/forms/QtMessageBox.h"

namespace frame {

class FrameMessageBox : public platform::IMessageBox, public platform::INamedQuestions {
public:
    // `person`: the display's box, for the questions that `shown` (the console answers) has no answer for.
    explicit FrameMessageBox(std::shared_ptr<platform::IMessageBox> shown, std::ostream* notShown = nullptr,
                             std::shared_ptr<platform::IMessageBox> person = nullptr);

    int Show(const std::string& prompt, int buttons = platform::vbOKOnly,
             const std::string& title = {}) override;
    int ShowListed(const platform::ListedMessage& message, int buttons = platform::vbOKOnly,
                   const std::string& title = {}) override;
    int ShowQuestion(const std::string& name, const std::string& prompt, int buttons,
                     const std::string& title = {}) override;
    int ShowListedQuestion(const std::string& name, const platform::ListedMessage& message, int buttons,
                           const std::string& title = {}) override;
    // The question `name` (none: a box that is no named question) whose buttons show `texts` on a Qt
    // dialog; other boxes show their standard buttons.
    int Ask(const std::string& name, const std::string& prompt, int buttons, const std::string& title,
            const std::vector<platform::QtMessageBox::ButtonText>& texts);

    size_t Shown() const { return shown_; }
    const std::shared_ptr<platform::IMessageBox>& ShownBy() const { return box_; }

    // One release of a user interface, for the life of the scope.
    class ReleaseScope {
    public:
        explicit ReleaseScope(FrameMessageBox& box);
        ~ReleaseScope();
        ReleaseScope(const ReleaseScope&) = delete;
        ReleaseScope& operator=(const ReleaseScope&) = delete;

    private:
        FrameMessageBox& box_;
    };
    // The boxes shown during the last release (0: it refused silently).
    size_t ShownInRelease() const { return shownInRelease_; }

private:
    // Whether the box is shown: counts it, or writes `prompt` to the error output.
    bool Shows(int buttons, const std::string& prompt);
    // The box that shows the question `name` (none: no named question): the person's where the console
    // answers do not name it, else the session's.
    platform::IMessageBox* BoxFor(const std::string& name, int buttons) const;

    std::shared_ptr<platform::IMessageBox> box_;
    std::shared_ptr<platform::IMessageBox> person_;
    std::ostream* notShown_;
    size_t shown_ = 0;
    bool releasing_ = false;
    size_t shownInRelease_ = 0;
};

}  // namespace frame
