#pragma once
// The address field of a HART frame: the polling address in a short frame (command 0 only on a
// HART 5 device) or the 5-byte unique address of a long frame.
#include <array>
#include <cstdint>

namespace frame {

struct HartAddress {
    bool longFrame = false;
    uint8_t pollingAddress = 0;
    std::array<uint8_t, 5> unique{};

    static HartAddress Short(uint8_t pollingAddress) { return HartAddress{false, pollingAddress, {}}; }
    static HartAddress Long(const std::array<uint8_t, 5>& unique) { return HartAddress{true, 0, unique}; }
};

}  // namespace frame
