#pragma once
// Byte images of the OBX object command set: every multi-byte number travels as its memory image,
// least significant byte first. Only bytes here; turning element values into the integers and floats
// these take is the caller's (VB conversions), so that conversion errors arise where the caller
// expects them.
#include <cstdint>
#include <span>
#include <vector>

namespace tolvane::ObxCoding {

using Bytes = std::vector<uint8_t>;

// The lowest byteCount bytes of value (1 to 4), least significant first; higher bytes are dropped.
Bytes EncodeLittleEndian(uint32_t value, int byteCount);
Bytes EncodeSingle(float value);
Bytes EncodeDouble(double value);
// Type 16: values above the 32-bit signed range are sent as their two's complement.
Bytes EncodeUInt32(int32_t wrapped);
// Type 11: day, month, year - 1900; the no-date marker for the empty date and years after 2255.
Bytes EncodeDate(double serial);

// The readers take exactly the bytes of their type; a shorter span is a caller error (checked).
uint32_t DecodeUnsigned(std::span<const uint8_t> bytes, int byteCount);
int16_t DecodeInt16(std::span<const uint8_t> bytes);
int32_t DecodeInt24(std::span<const uint8_t> bytes);  // sign from bit 23
int32_t DecodeInt32(std::span<const uint8_t> bytes);
float DecodeSingle(std::span<const uint8_t> bytes);
double DecodeDouble(std::span<const uint8_t> bytes);
double DecodeUInt32(std::span<const uint8_t> bytes);  // 0 ... 4294967295
constexpr uint8_t kNoDateMarker[3] = {250, 250, 250};

// Type 2: moves value up to the lowest set bit of mask (overflow error when it leaves the byte).
// A mask of 0 or 255 leaves the value where it is.
uint8_t ShiftIntoMask(uint8_t value, uint8_t mask);
// The byte that holds the bit field: the bits of mask from value, the others from the byte another
// element already wrote there (none: zero).
uint8_t MergeBitField(uint8_t shifted, uint8_t mask, const uint8_t* previous);
// The bit field of mask, moved down to bit 0; a mask of 0 gives 0.
uint8_t ExtractBitField(uint8_t byte, uint8_t mask);

// Bytes of a packed text of valueTypeLength characters: 3/4 of it, halves to even.
int32_t PackedByteCount(int32_t valueTypeLength);

// VB's DateSerial: the serial of a date whose month and day may lie outside their ranges and carry.
double DateSerial(int32_t year, int32_t month, int32_t day);

}  // namespace tolvane::ObxCoding
