#include "wayfell/tree/TreeIcons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "platform/core/LibraryFolder.h"
#include "platform/forms/ImageList.h"
#include "wayfell/frame/WayfellClasses.h"

namespace wayfell::TreeIcons {

std::filesystem::path Folder()
{
    return platform::LibraryFolder(reinterpret_cast<const void*>(&registerClasses)) / "Wayfell" / "TreeIcons";
}

QPixmap Render(const std::filesystem::path& svg, int size, double scale)
{
    QSvgRenderer renderer(QString::fromStdString(svg.string()));
    if (!renderer.isValid()) return {};
    const int device = static_cast<int>(std::lround(size * scale));
    QPixmap picture(device, device);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(scale);
    return picture;
}

void AddTo(platform::ImageList& images, double scale)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string key = file.stem().string();
        if (images.IndexOf(key) != 0) continue;
        const QPixmap picture = Render(file, images.ImageWidth(), scale);
        if (!picture.isNull()) images.Add(key, picture);
    }
}

}  // namespace wayfell::TreeIcons
