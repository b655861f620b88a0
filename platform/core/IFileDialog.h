#pragma once
// The common file dialog (open and save as).
#include <optional>
#include <string>

namespace platform {

struct FileDialogOptions {
    std::string title;
    // VB filter form: "Text files (*.txt)|*.txt|All files (*.*)|*.*".
    std::string filter;
    int filterIndex = 1;   // 1-based, as VB
    std::string fileName;  // proposed file name or path
    std::string initialDir;
    std::string defaultExt;  // without dot
    bool overwritePrompt = true;
    bool fileMustExist = true;  // open only
};

class IFileDialog {
public:
    virtual ~IFileDialog() = default;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<std::string> ShowOpen(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> ShowSave(const FileDialogOptions& options) = 0;
};

}  // namespace platform
