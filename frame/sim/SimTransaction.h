#pragma once
// What the simulated device did with one request.
#include <cstdint>
#include <vector>

#include "frame/sim/WireTime.h"

namespace frame {

struct SimTransaction {
    bool answered = false;
    uint8_t responseCode = 0;
    uint8_t deviceStatus = 0;
    std::vector<uint8_t> data;
    WireTime wireTime;  // of the exchange on a real loop
};

}  // namespace frame
