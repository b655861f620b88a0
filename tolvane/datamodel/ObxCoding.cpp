#include "tolvane/datamodel/ObxCoding.h"

#include <bit>
#include <cmath>
#include <cstring>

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

// Days from 1970-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

const int64_t kSerialEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

Bytes EncodeLittleEndian(uint32_t value, int byteCount)
{
    Bytes out(static_cast<size_t>(byteCount));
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
    int32_t year = 0, month = 0, day = 0;
    if (serial != 0.0) SplitDate(serial, year, month, day);
    if (serial == 0.0 || year > 2255) return Bytes(std::begin(kNoDateMarker), std::end(kNoDateMarker));
    return {static_cast<uint8_t>(day), static_cast<uint8_t>(month),
            static_cast<uint8_t>((year - 1900) & 0xFF)};
}

uint32_t DecodeUnsigned(std::span<const uint8_t> bytes, int byteCount)
{
    RequireBytes(bytes, static_cast<size_t>(byteCount));
    uint32_t value = 0;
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

double DecodeDate(std::span<const uint8_t> bytes)
{
    RequireBytes(bytes, 3);
    if (bytes[0] == 250 && bytes[1] == 250 && bytes[2] == 250) return 0.0;
    return DateSerial(bytes[2] + 1900, bytes[1], bytes[0]);
}

uint8_t ShiftIntoMask(uint8_t value, uint8_t mask)
{
    if (mask == 255 || mask == 0) return value;
    unsigned v = value;
    for (unsigned m = mask; (m & 1u) == 0; m >>= 1) {
        v *= 2;
        if (v > 255) throw platform::VbError(platform::vbErrOverflow, "ObxCoding", "Overflow");
    }
    return static_cast<uint8_t>(v);
}

uint8_t MergeBitField(uint8_t shifted, uint8_t mask, const uint8_t* previous)
{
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
    int64_t y = year + (month - 1 >= 0 ? (month - 1) / 12 : (month - 12) / 12);
    int64_t m = ((month - 1) % 12 + 12) % 12 + 1;
    return static_cast<double>(DaysFromCivil(y, m, 1) - kSerialEpoch + (day - 1));
}

void SplitDate(double serial, int32_t& year, int32_t& month, int32_t& day)
{
    // The integer part is the day, also below zero (VB keeps the time as the absolute fraction).
    int64_t z = static_cast<int64_t>(std::trunc(serial)) + kSerialEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int32_t>(yoe + era * 400 + (month <= 2));
}

}  // namespace tolvane::ObxCoding
