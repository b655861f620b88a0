#pragma once
// Shortcuts for talking to the simulated device in tests.
#include <string>
#include <vector>

#include "frame/sim/SimBytes.h"
#include "frame/sim/SimulatedDevice.h"

namespace frametest {

inline std::vector<uint8_t> Bytes(const std::string& spacedHex)
{
    std::string digits;
    for (char c : spacedHex)
        if (c != ' ') digits += c;
    std::vector<uint8_t> bytes;
    if (!frame::SimBytes::FromHex(digits, bytes))
        throw std::invalid_argument("bad hex in test: " + spacedHex);
    return bytes;
}

inline std::string Hex(const std::vector<uint8_t>& bytes)
{
    return frame::SimBytes::ToSpacedHex(bytes);
}

// A request in a long frame, as after identification.
inline frame::SimTransaction Send(frame::SimulatedDevice& device, uint8_t command,
                                  const std::string& data = "")
{
    return device.Transact(frame::HartAddress::Long(device.UniqueAddress()), command, Bytes(data));
}

// The folder of the data files in the source tree.
inline std::string SourceDataFolder()
{
    return std::string(CORVEX_SOURCE_DIR) + "/data";
}

}  // namespace frametest
