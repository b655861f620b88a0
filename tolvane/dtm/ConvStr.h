#pragma once
// Text helpers: case-insensitive comparison and the hex form of byte arrays used in property bags,
// identity structures and the diagnosis.
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace tolvane::ConvStr {

// True when both texts are equal ignoring letter case; an empty first text never matches.
bool IsSameText(std::string_view a, std::string_view b);

// Two hex digits (either case) per byte, first byte first: a byte array with lower bound 0, or Empty
// for the empty text. A pair that is not hexadecimal raises error 13 (type mismatch). With an odd
// number of digits the lone last digit is the value of the last byte ("ABC" gives 171, 12).
platform::Variant HexToBytes(std::string_view hex);

// The bytes of a byte array as upper-case hex, lowest index first; "" for any other value.
std::string BytesToHex(const platform::Variant& value);

}  // namespace tolvane::ConvStr
