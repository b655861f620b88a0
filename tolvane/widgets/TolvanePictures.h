#pragma once
// The library's own pictures: SVG drawings beside the library, under Tolvane/Pictures/<group>/<key>.svg.
#include <QPixmap>
#include <QSize>
#include <filesystem>
#include <string>

namespace tolvane::TolvanePictures {

std::filesystem::path PictureFile(const std::string& group, const std::string& key);
// The picture at its drawing's own size (or `size` logical pixels), sharp at `ratio` (0: the screen's).
// A missing or broken drawing gives a null picture.
QPixmap Load(const std::string& group, const std::string& key, QSize size = {}, qreal ratio = 0);

}  // namespace tolvane::TolvanePictures
