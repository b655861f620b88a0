#include "tolvane/datamodel/HartCoding.h"

#include <bit>
#include <cstring>

#include "platform/core/VbError.h"

namespace tolvane::HartCoding {

std::array<uint8_t, 8> DoubleToBigEndian(double value)
{
    static_assert(std::endian::native == std::endian::little);
    std::array<uint8_t, 8> memory{};
    std::memcpy(memory.data(), &value, 8);
    std::array<uint8_t, 8> out{};
    for (int i = 0; i < 8; ++i) out[i] = memory[7 - i];
    return out;
}

double BigEndianToDouble(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 8)
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, "HartCoding", "Subscript out of range");
    std::array<uint8_t, 8> memory{};
    for (int i = 0; i < 8; ++i) memory[7 - i] = bytes[i];
    double value;
    std::memcpy(&value, memory.data(), 8);
    return value;
}

}  // namespace tolvane::HartCoding
