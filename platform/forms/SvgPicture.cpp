/*
 * Turns an SVG file into a transparent pixmap with enough device pixels for the asked logical
 * size.
 */
#include "platform/forms/SvgPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include "platform/core/VbError.h"

namespace platform {

namespace {

std::unique_ptr<QSvgRenderer> OpenSvg(const std::filesystem::path& file)
{
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as missing instead of raising a
    // filesystem exception.
    if (!std::filesystem::is_regular_file(file, ec)) throw VbError(53, "LoadPicture", "File not found");
    auto renderer = std::make_unique<QSvgRenderer>(QString::fromStdString(file.string()));
    if (!renderer->isValid()) throw VbError(481, "LoadPicture", "Invalid picture");
    return renderer;
}

}  // namespace

QPixmap LoadSvgPicture(const std::filesystem::path& file, QSize size, qreal ratio)
{
    auto renderer = OpenSvg(file);
    if (ratio <= 0) ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (!size.isValid() || size.isEmpty()) size = renderer->defaultSize();
    // 32 by 16 at ratio 1.5 gives 48 by 24 pixels, which the ratio set below presents as 32 by 16
    // logical ones.
    QPixmap picture(size * ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter);
    }
    // Set once the painter is gone, as a pixmap should not be altered while it is painted on.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QSize SvgPictureSize(const std::filesystem::path& file)
{
    return OpenSvg(file)->defaultSize();
}

}  // namespace platform
