#pragma once
// The hardware a Corvex of a given order code is built with: characters 8, 9 and 10 of the
// 10-character code name the hardware platform and the I/O module in each slot A to D. The
// device's own table, kept apart from the DTM's so that the simulator checks the DTM's mapping.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace frame::SimOrderCode {

constexpr size_t kLength = 10;
constexpr size_t kSlots = 4;  // A, B, C, D

struct SlotModule {
    uint8_t detection = 0;  // the set of functions the fitted module can carry
    uint8_t hardware = 0;   // the function it carries when built: 1 current, 3 pulse, 4 status, 6 control
                            // input, 7 no module
};

struct Hardware {
    std::optional<uint8_t> platform;  // empty: no platform is built with these characters
    std::array<std::optional<SlotModule>, kSlots> slots;
};

// Nothing at all for a code that is not 10 characters long. Characters compare exactly (case counts).
Hardware HardwareOf(std::string_view orderCode);

}  // namespace frame::SimOrderCode
