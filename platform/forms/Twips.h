#pragma once
// Form coordinates are twips, fixed at 15 to a pixel (96 dpi). The model keeps twips; only the widget
// geometry is rounded to pixels, so reading a position back never loses what was set.
#include <cmath>

namespace platform {

using Twips = float;

inline constexpr int TwipsPerPixel = 15;

inline int TwipsToPx(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline Twips PxToTwips(int pixels)
{
    return static_cast<Twips>(pixels * TwipsPerPixel);
}

}  // namespace platform
