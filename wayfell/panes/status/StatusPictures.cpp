#include "wayfell/panes/status/StatusPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <filesystem>

#include "platform/core/LibraryFolder.h"
#include "platform/forms/ImageList.h"

namespace wayfell::StatusPictures {

namespace {

std::filesystem::path Folder()
{
    return platform::LibraryFolder(reinterpret_cast<const void*>(&Load)) / "Wayfell" / "Pictures" / "Status";
}

}  // namespace

QPixmap Load(const std::string& key, int sizePx)
{
    const auto file = Folder() / (key + ".svg");
    if (key.empty() || sizePx <= 0 || !std::filesystem::is_regular_file(file)) return {};
    QSvgRenderer renderer(QString::fromStdString(file.string()));
    if (!renderer.isValid()) return {};
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const int device = static_cast<int>(std::lround(sizePx * ratio));
    QPixmap picture(device, device);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, device, device));
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void Fill(platform::ImageList& list, const std::vector<std::string>& keys, bool keyed)
{
    list.SetUseMaskColor(false);
    for (const auto& key : keys) list.Add(keyed ? key : std::string(), Load(key, list.ImageWidth()));
}

}  // namespace wayfell::StatusPictures
