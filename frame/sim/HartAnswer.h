#pragma once
// A command's own answer before the device adds its status byte.
#include <cstdint>
#include <vector>

namespace frame {

struct HartAnswer {
    uint8_t code = 0;
    std::vector<uint8_t> data;
    bool changedConfiguration = false;  // sets the configuration-changed bit of the device status

    static HartAnswer Error(uint8_t code) { return HartAnswer{code, {}, false}; }
};

}  // namespace frame
