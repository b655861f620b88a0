#pragma once
// Pictures drawn as SVG files, rendered at the size asked, sharp at the display's scale.
#include <QPixmap>
#include <QSize>
#include <filesystem>

namespace platform {

// The picture at `size` logical pixels for `ratio` device pixels per logical pixel (0: the primary
// screen's). A missing file raises VbError 53, a file that is no SVG drawing VbError 481.
QPixmap LoadSvgPicture(const std::filesystem::path& file, QSize size, qreal ratio = 0);
// The drawing's own size in logical pixels; VbError as above.
QSize SvgPictureSize(const std::filesystem::path& file);

}  // namespace platform
