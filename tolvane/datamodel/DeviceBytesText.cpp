/*
 * Turns bytes into hexadecimal text and back, with one digit table for both directions, so that
 * BytesOf reads whatever Of writes.
 */
#include "tolvane/datamodel/DeviceBytesText.h"

namespace tolvane::DeviceBytesText {

namespace {

constexpr std::string_view kPrefix = "0x";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

}  // namespace

std::string Of(std::span<const uint8_t> bytes)
{
    std::string text(kPrefix);
    for (const uint8_t b : bytes) {
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0xF];
    }
    return text;
}

std::optional<std::vector<uint8_t>> BytesOf(std::string_view text, size_t count)
{
    // Three bytes need exactly 8 characters. Settling the length first keeps text[i + 1] inside
    // the text in the loop below.
    if (text.size() != kPrefix.size() + 2 * count || !text.starts_with(kPrefix)) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = kPrefix.size(); i < text.size(); i += 2) {
        const size_t high = kHexDigits.find(text[i]);
        const size_t low = kHexDigits.find(text[i + 1]);
        if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
        // The high digit comes first: "A5" is 10 * 16 + 5 = 165.
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

}  // namespace tolvane::DeviceBytesText
