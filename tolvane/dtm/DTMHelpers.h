#pragma once
// The value procedures of the DTMHelpers module: bit texts for bit-list controls, the comparison of
// two element values, hex digits and bit order. Procedures that need a data element or the data
// set live in their own files of the module (DTMHelpersUnits.h, OptionalParameterList.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace tolvane::DTMHelpers {

// True for a Single or Double that is not a finite number; False for every other value.
bool IsInvalidFloat(const platform::Variant& value);

// A value as a message quotes it: as VB writes it, but not-a-number and infinity by those names
// ("NaN", "Infinity", "-Infinity"), which VB writes as no person would read them; "" for none.
std::string MessageText(const platform::Variant& value);

// Bit k of a byte array (k from 0) is bit k mod 8 of byte (length - 1 - k div 8): the array reads
// as one big-endian number.
bool ByteArrayBit(const platform::ByteArray& bytes, int32_t k);
void SetByteArrayBit(platform::ByteArray& bytes, int32_t k);

// The bits of a value as "0"/"1" joined by "|", bit 0 first: byte arrays (as one big-endian number),
// Byte 8, Integer 16, Long 32 and Double 32 bits (an unsigned 32-bit number keeps its pattern).
// Other kinds give "". A Double outside the 32-bit range raises error 6.
std::string ValueToBitString(const platform::Variant& value);
// A bit text back as a value of the element value type (1-16) with `length` bytes for type 1.
// A part that is numeric and not zero is a set bit. Types without a bit form give Null, and so
// does a mask that does not fit the type's width (type 2: 8 bits, type 5: 16 bits).
platform::Variant BitStringToValue(std::string_view bits, int32_t valueType, int32_t length);

// Two element values are the same: Null only with Null, Empty only with Empty, an invalid float
// only with another, arrays element by element with equal bounds, else VB's "=".
bool IsSameValue(const platform::Variant& a, const platform::Variant& b);

// "0"-"9" and "A"-"F" (either case) give 0-15; any other text its first character's code minus 55.
// An empty text raises error 5.
int16_t HexDigitValue(std::string_view text);

uint8_t ReverseBitOrder(uint8_t value);

}  // namespace tolvane::DTMHelpers
