#pragma once
// The library's own pictures: SVG drawings beside the library, under Wayfell/Pictures/<group>/<key>.svg.
#include <QPixmap>
#include <QSize>
#include <filesystem>
#include <string>

namespace wayfell::WayfellPictures {

// The folder of the Wayfell library (where its data files lie).
std::filesystem::path LibraryFolder();
std::filesystem::path PictureFile(const std::string& group, const std::string& key);
// The picture at `size` logical pixels (an empty size: the drawing's own), sharp at `ratio`
// (0: the screen's). A missing or broken drawing gives a null picture.
QPixmap Load(const std::string& group, const std::string& key, QSize size = {}, qreal ratio = 0);

}  // namespace wayfell::WayfellPictures
