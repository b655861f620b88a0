#pragma once
// The library's own pictures: SVG drawings beside the library, under Tolvane/Pictures/<group>/<key>.svg.
#include <QPixmap>
#include <QSize>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace platform {
class ImageList;
}

namespace tolvane::TolvanePictures {

// The folder of the Tolvane library (where its data files lie).
std::filesystem::path LibraryFolder();
std::filesystem::path PictureFile(const std::string& group, const std::string& key);
// The picture at its drawing's own size (or `size` logical pixels), sharp at `ratio` (0: the screen's).
// A missing or broken drawing gives a null picture.
QPixmap Load(const std::string& group, const std::string& key, QSize size = {}, qreal ratio = 0);
// Adds the drawings of the group under their keys, at the list's image size.
void AddToImageList(platform::ImageList& list, const std::string& group,
                    std::initializer_list<const char*> keys);
// A picture file the data names: the file itself when it is there, else the SVG drawing of the same
// name beside it (bitmap pictures are kept as SVG drawings).
std::filesystem::path PictureOrDrawing(const std::filesystem::path& file);

}  // namespace tolvane::TolvanePictures
