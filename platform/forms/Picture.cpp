/*
 * Turns a path into a pixmap, or raises an error that quotes the path as given.
 */
#include "platform/forms/Picture.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/core/VbError.h"

namespace platform {

QPixmap LoadPicture(const std::string& path)
{
    if (path.empty()) return QPixmap();
    std::string local = path;
    std::replace(local.begin(), local.end(), '\\', '/');
    const QString file = QString::fromStdString(local);
    // Tested before loading so that a missing file, or a folder, gets its own error.
    if (!QFileInfo(file).isFile()) throw VbError(vbErrFileNotFound, "LoadPicture", "File not found: " + path);
    QPixmap picture;
    if (!picture.load(file)) throw VbError(481, "LoadPicture", "Invalid picture: " + path);
    return picture;
}

}  // namespace platform
