#pragma once
// Pictures from files (VB's LoadPicture): bitmaps, icons and the other formats Qt reads.
#include <QPixmap>
#include <string>

namespace platform {

// An empty path gives an empty picture. A missing file raises VbError 53, a file that is no picture
// VbError 481. Windows separators are accepted.
QPixmap LoadPicture(const std::string& path);

}  // namespace platform
