#pragma once
// OLE colours: 0x00BBGGRR for plain colours, 0x800000nn for the system colour with index nn.
// System colours map to one fixed palette so that pages look the same on every desktop theme.
#include <QColor>
#include <cstdint>
#include <optional>

namespace platform {

using OleColor = uint32_t;

constexpr OleColor Rgb(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

enum VbColor : OleColor {
    vbBlack = 0x000000,
    vbRed = 0x0000FF,
    vbGreen = 0x00FF00,
    vbYellow = 0x00FFFF,
    vbBlue = 0xFF0000,
    vbMagenta = 0xFF00FF,
    vbCyan = 0xFFFF00,
    vbWhite = 0xFFFFFF,

    vbScrollBars = 0x80000000,
    vbDesktop = 0x80000001,
    vbActiveTitleBar = 0x80000002,
    vbInactiveTitleBar = 0x80000003,
    vbMenuBar = 0x80000004,
    vbWindowBackground = 0x80000005,
    vbWindowFrame = 0x80000006,
    vbMenuText = 0x80000007,
    vbWindowText = 0x80000008,
    vbTitleBarText = 0x80000009,
    vbActiveBorder = 0x8000000A,
    vbInactiveBorder = 0x8000000B,
    vbApplicationWorkspace = 0x8000000C,
    vbHighlight = 0x8000000D,
    vbHighlightText = 0x8000000E,
    vbButtonFace = 0x8000000F,
    vbButtonShadow = 0x80000010,
    vbGrayText = 0x80000011,
    vbButtonText = 0x80000012,
    vbInactiveCaptionText = 0x80000013,
    vb3DHighlight = 0x80000014,
    vb3DDKShadow = 0x80000015,
    vb3DLight = 0x80000016,
    vbInfoText = 0x80000017,
    vbInfoBackground = 0x80000018,
};

// The plain colour (0x00BBGGRR) of an OLE colour; nullopt for a value that is neither a plain colour
// nor a known system colour.
std::optional<OleColor> TranslateColor(OleColor color);

// The Qt colour of an OLE colour; black for a value that cannot be translated.
QColor ToQColor(OleColor color);

// The OLE colour (0x00BBGGRR) of a Qt colour, alpha ignored.
OleColor FromQColor(const QColor& color);

}  // namespace platform
