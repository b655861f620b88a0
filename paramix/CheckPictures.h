#pragma once
// The check pictures of the library, drawn here instead of loaded from files.
#include <QPixmap>

namespace paramix::CheckPictures {

// Check box pictures, 14 x 14 on the mask colour 0xC0C0C0 (light grey), so that the picture box's
// back colour shows inside the box: 1 unchecked, 2 checked, 3 unchecked disabled, 4 checked disabled.
QPixmap CheckBoxPicture(int index);

// Bit-list pictures, 13 x 13 on the system window background (their mask colour): 1 unchecked,
// 2 checked, 3 and 4 disabled, 5 and 6 locked; the inside of an enabled box is left to the mask.
QPixmap BitListPicture(int index);

}  // namespace paramix::CheckPictures
