/*
 * Hands a checked target to the desktop as a URL and reports failure as false plus a message,
 * which is left out when error is null.
 */
#include "platform/forms/QtShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool QtShellOpen::Launch(const ShellTarget& target, std::string* error)
{
    const QString text = QString::fromStdString(target.target);
    // fromLocalFile keeps characters such as # and % as part of the file name, while a link is
    // parsed strictly, so a malformed one is refused below.
    const QUrl url =
        target.kind == ShellTarget::Kind::Document ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::StrictMode);
    if (!url.isValid()) {
        if (error) *error = "Invalid address: " + target.target;
        return false;
    }
    if (QDesktopServices::openUrl(url)) return true;
    if (error) *error = "The desktop could not open " + target.target;
    return false;
}

}  // namespace platform
