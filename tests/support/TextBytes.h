#pragma once
// A device's text bytes as tests judge them, apart from the code under test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// The C0 controls, DEL and the five codes cp1252 leaves undefined: characters no document carries.
inline bool IsControlByte(uint8_t b)
{
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Whether the bytes, up to their trailing blanks, hold such a character.
inline bool HoldsControl(std::vector<uint8_t> bytes)
{
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return std::any_of(bytes.begin(), bytes.end(), IsControlByte);
}

// A text in UTF-8 with a control character: C0, DEL or C1 (C2 80 to C2 9F).
inline bool ShowsControl(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) <= 0x9F) return true;
    }
    return false;
}

// `start` filled up with blanks to `length` bytes, as a device pads a text.
inline std::vector<uint8_t> Padded(size_t length, std::initializer_list<uint8_t> start)
{
    std::vector<uint8_t> bytes(start);
    bytes.resize(length, ' ');
    return bytes;
}

// "00 61 62 " for a trace.
inline std::string SpacedHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[4];
    for (const uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    return text;
}

}  // namespace testsupport
