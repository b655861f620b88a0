#include "platform/forms/StylePalette.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Pages use a handful of colour sets; the limit only bounds a program that keeps inventing colours.
constexpr size_t kMaxSharedPalettes = 64;

std::vector<QPalette>& SharedPalettes()
{
    static std::vector<QPalette> palettes;
    return palettes;
}

}  // namespace

QPalette SharedStylePalette(const QPalette& palette)
{
    auto& shared = SharedPalettes();
    QPalette result = palette;
    auto it = std::find(shared.begin(), shared.end(), palette);
    if (it != shared.end())
        result = *it;
    else if (shared.size() < kMaxSharedPalettes)
        shared.push_back(palette);
    result.setCurrentColorGroup(palette.currentColorGroup());
    return result;
}

}  // namespace platform
