#pragma once
// Property-bag forms of the parameter control's picture and font properties: a picture as the bytes
// of a PNG file, a font as a nested bag. Either is left out of the bag when it equals its default.
#include <QPixmap>

#include "platform/core/ITextMeasure.h"
#include "platform/core/PropertyBag.h"

namespace paramix {

QPixmap ReadPicture(const platform::PropertyBag& bag, const char* key);
void WritePicture(platform::PropertyBag& bag, const char* key, const QPixmap& picture);
platform::FontSpec ReadFont(const platform::PropertyBag& bag, const char* key,
                            const platform::FontSpec& defaultFont);
void WriteFont(platform::PropertyBag& bag, const char* key, const platform::FontSpec& font,
               const platform::FontSpec& defaultFont);

}  // namespace paramix
