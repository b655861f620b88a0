#pragma once
// The tree's pictures: SVG drawings of our own beside the library (Wayfell/TreeIcons), keyed by their
// file names without extension ("FolderClosed", "FolderOpen", "Page", "Locked").
#include <QPixmap>
#include <filesystem>

namespace platform {
class ImageList;
}

namespace wayfell::TreeIcons {

std::filesystem::path Folder();
// The drawing at `size` pixels, sharp on a screen of `scale` device pixels per pixel. A null picture
// when the file cannot be read.
QPixmap Render(const std::filesystem::path& svg, int size, double scale = 1.0);
// Adds every picture of the folder that the list does not hold yet, at the list's image size.
void AddTo(platform::ImageList& images, double scale = 1.0);

}  // namespace wayfell::TreeIcons
