#pragma once
// A picture as the bytes of a PNG file, to be written whole like any other file of the session.
#include <string>

class QImage;

namespace frame {

// False when the picture is empty or cannot be encoded.
bool PngBytes(const QImage& image, std::string& png);

}  // namespace frame
