#pragma once
// Byte arrays as hexadecimal text, two digits a byte, as the data set stores type-1 values.
#include <string>

#include "platform/core/Variant.h"

namespace tolvane::ElementHex {

// Empty for an empty text; raises a VbError (type mismatch) for a pair that is not hexadecimal.
// An odd last digit is read as the high digit of a last byte.
platform::Variant HexToBytes(const std::string& text);
// Upper-case digits; anything but a byte array gives an empty text.
std::string BytesToHex(const platform::Variant& value);

}  // namespace tolvane::ElementHex
