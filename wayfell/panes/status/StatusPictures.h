#pragma once
// The state pictures of the status panes: our own SVG drawings in Wayfell/Pictures/Status beside the
// library, one file a key, rendered at the size the image list asks.
#include <QPixmap>
#include <string>
#include <vector>

namespace platform {
class ImageList;
}

namespace wayfell::StatusPictures {

// The picture of `key` rendered `sizePx` square; an empty picture when there is no such drawing.
QPixmap Load(const std::string& key, int sizePx);
// Adds the pictures of the keys in order, each under its key (or without key when `keyed` is false).
void Fill(platform::ImageList& list, const std::vector<std::string>& keys, bool keyed = true);

}  // namespace wayfell::StatusPictures
