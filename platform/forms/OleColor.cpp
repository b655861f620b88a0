#include "platform/forms/OleColor.h"

#include <array>

namespace platform {

namespace {

// The standard Windows palette, as RGB, indexed by system colour number.
constexpr std::array<OleColor, 31> kSystemPalette = {
    Rgb(200, 200, 200),  // 0 scroll bars
    Rgb(0, 0, 0),        // 1 desktop
    Rgb(153, 180, 209),  // 2 active title bar
    Rgb(191, 205, 219),  // 3 inactive title bar
    Rgb(240, 240, 240),  // 4 menu bar
    Rgb(255, 255, 255),  // 5 window background
    Rgb(100, 100, 100),  // 6 window frame
    Rgb(0, 0, 0),        // 7 menu text
    Rgb(0, 0, 0),        // 8 window text
    Rgb(0, 0, 0),        // 9 title bar text
    Rgb(180, 180, 180),  // 10 active border
    Rgb(244, 247, 252),  // 11 inactive border
    Rgb(171, 171, 171),  // 12 application workspace
    Rgb(0, 120, 215),    // 13 highlight
    Rgb(255, 255, 255),  // 14 highlight text
    Rgb(240, 240, 240),  // 15 button face
    Rgb(160, 160, 160),  // 16 button shadow
    Rgb(109, 109, 109),  // 17 grey text
    Rgb(0, 0, 0),        // 18 button text
    Rgb(0, 0, 0),        // 19 inactive caption text
    Rgb(255, 255, 255),  // 20 3D highlight
    Rgb(105, 105, 105),  // 21 3D dark shadow
    Rgb(227, 227, 227),  // 22 3D light
    Rgb(0, 0, 0),        // 23 info text
    Rgb(255, 255, 225),  // 24 info background
    Rgb(0, 0, 0),        // 25 (unused)
    Rgb(0, 102, 204),    // 26 hot light
    Rgb(185, 209, 234),  // 27 gradient active caption
    Rgb(215, 228, 242),  // 28 gradient inactive caption
    Rgb(51, 153, 255),   // 29 menu highlight
    Rgb(240, 240, 240),  // 30 menu bar (flat)
};

}  // namespace

std::optional<OleColor> TranslateColor(OleColor color)
{
    const OleColor high = color & 0xFF000000u;
    if (high == 0) return color;
    if (high == 0x80000000u) {
        const OleColor index = color & 0x00FFFFFFu;
        if (index < kSystemPalette.size()) return kSystemPalette[index];
    }
    return std::nullopt;
}

QColor ToQColor(OleColor color)
{
    const OleColor c = TranslateColor(color).value_or(0);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

OleColor FromQColor(const QColor& color)
{
    return Rgb(color.red(), color.green(), color.blue());
}

}  // namespace platform
