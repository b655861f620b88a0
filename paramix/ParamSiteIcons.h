#pragma once
// The status pictures of the page site: 18 by 18 pixels on the mask colour (light grey), drawn here.
#include <QPixmap>
#include <string_view>

namespace platform {
class ImageList;
}

namespace paramix {

inline constexpr int kStatusPictureSize = 18;

// The picture of one key; an unknown key gives an empty (mask-coloured) square.
QPixmap DrawStatusPicture(std::string_view key);
// Fills the site's two lists in their fixed order.
void FillImageList1(platform::ImageList& list);
void FillImageListFDT(platform::ImageList& list);

}  // namespace paramix
