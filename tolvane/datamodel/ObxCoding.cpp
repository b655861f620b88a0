/*
 * Turns numbers, dates and bit fields into little-endian bytes and back. The functions keep no
 * state; the decoders check the span's length before they read and raise the VB subscript error
 * when it is too short. A bit field is written in two steps, ShiftIntoMask and then MergeBitField,
 * and read back by ExtractBitField alone.
 */
#include "tolvane/datamodel/ObxCoding.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"

namespace tolvane::ObxCoding {

namespace {

void RequireBytes(std::span<const uint8_t> bytes, size_t count)
{
    if (bytes.size() < count)
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, "ObxCoding", "Subscript out of range");
}

template <typename T>
Bytes MemoryImage(T value)
{
    // The copy keeps the host's byte order, so a big-endian build has to fail here rather than
    // send reversed floats.
    static_assert(std::endian::native == std::endian::little, "OBX images are little-endian memory images");
    Bytes out(sizeof(T));
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

template <typename T>
T FromMemoryImage(std::span<const uint8_t> bytes)
{
    RequireBytes(bytes, sizeof(T));
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

}  // namespace

Bytes EncodeLittleEndian(uint32_t value, int byteCount)
{
    Bytes out(static_cast<size_t>(byteCount));
    // byteCount must stay within 4, as shifting a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < byteCount; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
    return out;
}

Bytes EncodeSingle(float value)
{
    return MemoryImage(value);
}
Bytes EncodeDouble(double value)
{
    return MemoryImage(value);
}
Bytes EncodeUInt32(int32_t wrapped)
{
    return EncodeLittleEndian(static_cast<uint32_t>(wrapped), 4);
}

Bytes EncodeDate(double serial)
{
    const platform::DateParts p = platform::SplitDateSerial(serial);
    // Serial 0 stands for no date. The marker cannot be mistaken for a date, since no day is 250.
    if (serial == 0.0) return Bytes(std::begin(kNoDateMarker), std::end(kNoDateMarker));
    // One byte of years since 1900: a year beyond it would be read back as another.
    if (p.year < 1900 || p.year > 2155)
        throw platform::VbError(platform::vbErrOverflow, "ObxCoding", "Overflow");
    return {static_cast<uint8_t>(p.day), static_cast<uint8_t>(p.month), static_cast<uint8_t>(p.year - 1900)};
}

uint32_t DecodeUnsigned(std::span<const uint8_t> bytes, int byteCount)
{
    RequireBytes(bytes, static_cast<size_t>(byteCount));
    uint32_t value = 0;
    // Starts at the most significant byte, the last one: 34 12 (hex) gives 0x12, then 0x1234.
    for (int i = byteCount - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

int16_t DecodeInt16(std::span<const uint8_t> bytes)
{
    return static_cast<int16_t>(DecodeUnsigned(bytes, 2));
}

int32_t DecodeInt24(std::span<const uint8_t> bytes)
{
    uint32_t value = DecodeUnsigned(bytes, 3);
    // Fills the top byte with the sign: FE FF FF reads as 0x00FFFFFE and becomes 0xFFFFFFFE, which
    // is -2.
    if (value & 0x800000u) value |= 0xFF000000u;
    return static_cast<int32_t>(value);
}

int32_t DecodeInt32(std::span<const uint8_t> bytes)
{
    return static_cast<int32_t>(DecodeUnsigned(bytes, 4));
}
float DecodeSingle(std::span<const uint8_t> bytes)
{
    return FromMemoryImage<float>(bytes);
}
double DecodeDouble(std::span<const uint8_t> bytes)
{
    return FromMemoryImage<double>(bytes);
}
double DecodeUInt32(std::span<const uint8_t> bytes)
{
    return static_cast<double>(DecodeUnsigned(bytes, 4));
}

uint8_t ShiftIntoMask(uint8_t value, uint8_t mask)
{
    if (mask == 255 || mask == 0) return value;
    unsigned v = value;
    // One doubling for each zero bit below the mask: mask 0x0C moves 3 up to 12. The early return
    // for mask 0 also keeps this loop from running forever.
    for (unsigned m = mask; (m & 1u) == 0; m >>= 1) {
        v *= 2;
        if (v > 255) throw platform::VbError(platform::vbErrOverflow, "ObxCoding", "Overflow");
    }
    return static_cast<uint8_t>(v);
}

uint8_t MergeBitField(uint8_t shifted, uint8_t mask, const uint8_t* previous)
{
    // With mask 0x0C, shifted 0x08 and previous 0x81 the result is 0x89: the neighbours' bits
    // survive.
    if (previous) return static_cast<uint8_t>((*previous & ~mask) | (shifted & mask));
    return static_cast<uint8_t>(shifted & mask);
}

uint8_t ExtractBitField(uint8_t byte, uint8_t mask)
{
    if (mask == 255) return byte;
    if (mask == 0) return 0;
    unsigned b = byte & mask;
    for (unsigned m = mask; (m & 1u) == 0; m >>= 1) b >>= 1;
    return static_cast<uint8_t>(b);
}

int32_t PackedByteCount(int32_t valueTypeLength)
{
    // nearbyint rounds halves to even in the default rounding mode, as VB's CLng does.
    return static_cast<int32_t>(std::nearbyint(valueTypeLength * 3.0 / 4.0));
}

double DateSerial(int32_t year, int32_t month, int32_t day)
{
    // Months outside 1-12 carry into the years; days carry linearly from the first of the month.
    const int32_t yearCarry = month >= 1 ? (month - 1) / 12 : (month - 12) / 12;
    // Division truncates towards zero, hence the separate form for months below 1: month 14
    // becomes February of the next year, month 0 December of the year before.
    const int32_t normalMonth = month - 12 * yearCarry;
    return platform::DateSerialOf(year + yearCarry, normalMonth, 1) + (day - 1);
}

}  // namespace tolvane::ObxCoding
