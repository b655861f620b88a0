#pragma once
// The HART side of the simulated device's memory (the OBX objects live in the ObjectStore).
#include <cstdint>
#include <vector>

namespace frame {

struct SimDeviceState {
    static constexpr size_t kMessageBytes = 24;           // 32 packed characters
    static constexpr size_t kAdditionalStatusBytes = 25;  // command 48

    uint8_t pollingAddress = 0;
    uint8_t responsePreambles = 5;
    std::vector<uint8_t> message;  // packed, kMessageBytes
    bool configChanged = false;
    std::vector<uint8_t> additionalStatus = std::vector<uint8_t>(kAdditionalStatusBytes, 0);
    bool measuring = true;
    float loopZeroTrim = 4.0f;   // last reading given with command 45 (mA)
    float loopGainTrim = 20.0f;  // last reading given with command 46 (mA)
};

}  // namespace frame
