/*
 * Open and save requests draw on one shared queue of answers, so a script must list them in the
 * order the code under test will ask, whichever kind each is.
 */
#include "platform/core/FakeFileDialog.h"

namespace platform {

std::optional<std::string> FakeFileDialog::Answer(bool save, const FileDialogOptions& options)
{
    std::optional<std::string> answer;
    if (!script_.empty()) {
        answer = std::move(script_.front());
        script_.pop_front();
    }
    // Recorded even when the script is empty; the answer is then nullopt, just like a scripted
    // Cancel.
    calls.push_back(Call{save, options, answer});
    return answer;
}

std::optional<std::string> FakeFileDialog::ShowOpen(const FileDialogOptions& options)
{
    return Answer(false, options);
}

std::optional<std::string> FakeFileDialog::ShowSave(const FileDialogOptions& options)
{
    return Answer(true, options);
}

}  // namespace platform
