/*
 * Compares texts without regard to case and turns hex text into byte arrays and back. HexToBytes
 * cuts its text into pairs that PairValue reads through HexDigit, whose -1 becomes a type mismatch
 * error.
 */
#include "tolvane/dtm/ConvStr.h"

#include <vector>

#include "platform/core/VbError.h"
#include "platform/core/VbString.h"

namespace tolvane::ConvStr {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of one or two hex digits, as CByte("&H" & pair) reads them.
uint8_t PairValue(std::string_view pair)
{
    int value = 0;
    for (char c : pair) {
        const int d = HexDigit(c);
        if (d < 0) platform::VbError::Raise(platform::vbErrTypeMismatch, "ConvStr.HexToBytes");
        // At most two digits get here, so the result fits a byte: "7F" gives 7 * 16 + 15 = 127.
        value = value * 16 + d;
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

bool IsSameText(std::string_view a, std::string_view b)
{
    return !a.empty() && platform::UCase(a) == platform::UCase(b);
}

platform::Variant HexToBytes(std::string_view hex)
{
    if (hex.empty()) return platform::Variant();
    std::vector<uint8_t> bytes;
    bytes.reserve((hex.size() + 1) / 2);
    // substr stops at the end of the text, so an odd length leaves a lone last digit; the reserve
    // rounds up for it.
    for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(PairValue(hex.substr(i, 2)));
    return platform::Variant::Bytes(std::move(bytes), 0);
}

std::string BytesToHex(const platform::Variant& value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto* bytes = value.Get<platform::ByteArray>();
    if (!bytes) return {};
    std::string hex;
    hex.reserve(bytes->data.size() * 2);
    for (uint8_t b : bytes->data) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
    }
    return hex;
}

}  // namespace tolvane::ConvStr
