/*
 * Converts between byte arrays and hexadecimal text; what BytesToHex writes, HexToBytes reads back
 * to the same bytes, except that an empty array returns as an empty Variant.
 */
#include "tolvane/datamodel/ElementHex.h"

#include "platform/core/VbError.h"

namespace tolvane::ElementHex {

namespace {
int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Spaces, separators and the x of a "0x" prefix end here too.
    platform::VbError::Raise(platform::vbErrTypeMismatch, "HexToBytes");
}
}  // namespace

platform::Variant HexToBytes(const std::string& text)
{
    if (text.empty()) return {};
    // Rounding up gives an odd last digit its own byte: "ABC" becomes AB and C0.
    std::vector<uint8_t> bytes((text.size() + 1) / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = DigitValue(text[2 * i]);
        int low = 2 * i + 1 < text.size() ? DigitValue(text[2 * i + 1]) : 0;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return platform::Variant::Bytes(std::move(bytes));
}

std::string BytesToHex(const platform::Variant& value)
{
    static const char* digits = "0123456789ABCDEF";
    const auto* bytes = value.Get<platform::ByteArray>();
    if (!bytes) return {};
    std::string out;
    for (uint8_t b : bytes->data) {
        // High digit first, the order HexToBytes expects: 0x3F gives "3F".
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

}  // namespace tolvane::ElementHex
