#pragma once
// Functions whose user interface is still being built: a headless session reports that none is
// registered and goes on. Empty the list to make every missing registration fail the run.
#include <algorithm>
#include <array>
#include <cstdint>

namespace frame {

inline constexpr std::array<int32_t, 1> kUserInterfacesUnderWay = {50};

inline bool UserInterfaceUnderWay(int32_t functionId)
{
    return std::ranges::find(kUserInterfacesUnderWay, functionId) != kUserInterfacesUnderWay.end();
}

}  // namespace frame
