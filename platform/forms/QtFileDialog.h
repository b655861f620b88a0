#pragma once
// The common file dialog on QFileDialog.
#include <QString>

#include "platform/core/IFileDialog.h"

namespace platform {

class QtFileDialog : public IFileDialog {
public:
    std::optional<std::string> ShowOpen(const FileDialogOptions& options) override;
    std::optional<std::string> ShowSave(const FileDialogOptions& options) override;
};

// VB's "Text (*.txt)|*.txt|All (*.*)|*.*" as Qt's name filters; a description that does not show its
// patterns gets them appended in parentheses, as Qt reads them from there.
QStringList QtNameFilters(const std::string& vbFilter);

}  // namespace platform
