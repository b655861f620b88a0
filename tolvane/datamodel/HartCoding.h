#pragma once
// Coding of one data element into the request bytes of a HART transaction and out of the response.
#include <array>
#include <cstdint>
#include <span>

namespace tolvane::HartCoding {

// The 8 bytes of a double in HART order: most significant first (sign and exponent in byte 0).
std::array<uint8_t, 8> DoubleToBigEndian(double value);
// The inverse; fewer than 8 bytes is a subscript error.
double BigEndianToDouble(std::span<const uint8_t> bytes);

}  // namespace tolvane::HartCoding
