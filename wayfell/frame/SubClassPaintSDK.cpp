/*
 * Translates colours and measures text for painting code, without keeping state of its own.
 */
#include "wayfell/frame/SubClassPaintSDK.h"

#include "platform/forms/Control.h"

namespace wayfell::SubClassPaintSDK {

platform::OleColor TranslateOleColor(platform::OleColor color, int32_t)
{
    return platform::TranslateColor(color).value_or(0);
}

float GetTextWidth(const std::string& text, const platform::FontSpec& font, platform::Control& surface)
{
    // The surface measures with the font it currently has, so the font is swapped in for the
    // measurement and put back afterwards.
    const platform::FontSpec kept = surface.Font();
    surface.SetFont(font);
    const float width = surface.TextWidth(text);
    surface.SetFont(kept);
    return width;
}

}  // namespace wayfell::SubClassPaintSDK
