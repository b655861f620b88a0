#pragma once
// Small drawing helpers of the panes: colour translation for their own painting and the width of a
// text in a given font on a drawing surface.
#include <cstdint>
#include <string>

#include "platform/core/ITextMeasure.h"
#include "platform/forms/OleColor.h"

namespace platform {
class Control;
}

namespace wayfell::SubClassPaintSDK {

// The plain RGB value (0x00BBGGRR) of an OLE colour, system colours included; 0 when it cannot be
// translated. The palette is not used (callers pass 0).
platform::OleColor TranslateOleColor(platform::OleColor color, int32_t palette = 0);
// The width of the text in the font on the surface, in twips; the surface keeps its own font.
float GetTextWidth(const std::string& text, const platform::FontSpec& font, platform::Control& surface);
// A tree item's state-image index as its state bits.
constexpr int32_t StateImageBits(int32_t index)
{
    return index * 4096;
}

}  // namespace wayfell::SubClassPaintSDK
