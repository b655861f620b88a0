#pragma once
// One row of the simulated device's OBX object table.
#include <cstdint>
#include <string_view>

namespace frame {

enum class SimAccess { ReadOnly, ReadWrite, WriteOnly };

struct SimObjectDef {
    uint16_t number = 0;
    uint8_t sub = 0;
    uint8_t size = 0;  // data bytes behind the 5-byte header
    SimAccess access = SimAccess::ReadWrite;
    // Factory contents, zero-filled to `size`: hexadecimal bytes (blanks allowed), "t:TEXT" for text
    // one byte a character filled with blanks, "f:NUMBER" for a float (4 bytes, least significant
    // first, as the device keeps numbers), or empty for all zero.
    std::string_view factory;
    bool secret = false;  // an access code: logs do not show its data
};

}  // namespace frame
