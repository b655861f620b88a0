#pragma once
// One entry of the frame-size table: the size a FRAME or nested FRAMESET had in the loaded frameset.
#include <cstdint>
#include <string>

#include "wayfell/frame/WayfellEnums.h"

namespace wayfell {

struct tFrameSize {
    std::string ID;
    // Numeric value of the element's entry in its parent's list (a bare "*" gives 0).
    int16_t Value = 0;
    // 1-based position among the parent's child elements (and of the entry in the parent's list).
    uint8_t Index = 0;
    fsdFrameSetData Where = fsdUnknown;
    // Hidden by collapsing the parent FRAMESET rather than by its own entry.
    bool ParentResizeMe = false;
    std::string PID;
    // The entry as the loaded frameset wrote it ("*", "2*", "30%", "120"): showing puts it back.
    std::string Entry;
};

}  // namespace wayfell
