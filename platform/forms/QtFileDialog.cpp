/*
 * Translates the dialog options into a QFileDialog, runs it modally and returns the first selected
 * path, or nullopt on cancel. Opening and saving share Run and differ in accept mode and file
 * mode.
 */
#include "platform/forms/QtFileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

QStringList QtNameFilters(const std::string& vbFilter)
{
    QStringList filters;
    const QStringList parts = QString::fromStdString(vbFilter).split(u'|');
    // Parts are read in pairs, and a last part without a partner is dropped. "Logs|*.log;*.txt"
    // becomes "Logs (*.log *.txt)", since Qt separates patterns by spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        if (description.endsWith(u')') && description.contains(u'('))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

namespace {

std::optional<std::string> Run(const FileDialogOptions& o, bool save)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(o.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A file to be saved need not exist yet, so fileMustExist counts only for opening.
    dialog.setFileMode(save || !o.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(o.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is 1-based and clamped: with two filters, 0 selects the first and 5 the
        // second.
        const int index = std::clamp(o.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!o.initialDir.empty()) dialog.setDirectory(QString::fromStdString(o.initialDir));
    if (!o.fileName.empty()) dialog.selectFile(QString::fromStdString(o.fileName));
    if (!o.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(o.defaultExt));
    if (!o.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialog::ShowOpen(const FileDialogOptions& options)
{
    return Run(options, false);
}

std::optional<std::string> QtFileDialog::ShowSave(const FileDialogOptions& options)
{
    return Run(options, true);
}

}  // namespace platform
