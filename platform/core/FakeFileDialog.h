#pragma once
// A file dialog for tests: records the options of each call and answers from a script (a path, or
// nullopt for Cancel); with the script used up it cancels.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/IFileDialog.h"

namespace platform {

class FakeFileDialog : public IFileDialog {
public:
    struct Call {
        bool save = false;
        FileDialogOptions options;
        std::optional<std::string> answer;
    };

    std::optional<std::string> ShowOpen(const FileDialogOptions& options) override;
    std::optional<std::string> ShowSave(const FileDialogOptions& options) override;

    void Script(std::optional<std::string> answer) { script_.push_back(std::move(answer)); }

    std::vector<Call> calls;

private:
    std::optional<std::string> Answer(bool save, const FileDialogOptions& options);
    std::deque<std::optional<std::string>> script_;
};

}  // namespace platform
