/*
 * Creates, prints and parses GUIDs. Random bytes and parsed text both end up in the same four
 * fields, with the first three read most significant digit first, so printing a value and parsing
 * it back gives an equal one.
 */
#include "platform/core/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

namespace {

void FillRandom(uint8_t* out, size_t size)
{
    size_t done = 0;
    // getrandom may deliver fewer bytes than asked for, so the loop continues behind those already
    // filled.
    while (done < size) {
        const ssize_t n = getrandom(out + done, size - done, 0);
        if (n < 0) {
            // A signal interrupted the call before it gave any bytes; trying again is enough.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        done += static_cast<size_t>(n);
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at `pos`; false on a non-hex character.
bool ReadHex(std::string_view s, size_t pos, int digits, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i) {
        // There is no bounds check here: the caller must have verified the length first. "1F"
        // gives 1, then 1 * 16 + 15 = 31.
        const int v = HexValue(s[pos + static_cast<size_t>(i)]);
        if (v < 0) return false;
        value = (value << 4) | static_cast<uint32_t>(v);
    }
    return true;
}

}  // namespace

Guid Guid::NewRandom()
{
    uint8_t b[16];
    FillRandom(b, sizeof b);
    // Replaces only the high four bits: 0xAB becomes 0x4B, so the third printed group starts with
    // 4.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    Guid g;
    g.data1 = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    g.data2 = static_cast<uint16_t>((b[4] << 8) | b[5]);
    g.data3 = static_cast<uint16_t>((b[6] << 8) | b[7]);
    for (size_t i = 0; i < 8; ++i) g.data4[i] = b[8 + i];
    return g;
}

std::string Guid::ToString() const
{
    // 38 characters and the terminating zero.
    char buf[39];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                  data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return buf;
}

std::optional<Guid> Guid::Parse(std::string_view text)
{
    // With 38 characters both braces are required; stripping them leaves the 36 that the fixed
    // offsets below rely on.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return std::nullopt;
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return std::nullopt;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return std::nullopt;
    Guid g;
    uint32_t v = 0;
    if (!ReadHex(text, 0, 8, v)) return std::nullopt;
    g.data1 = v;
    if (!ReadHex(text, 9, 4, v)) return std::nullopt;
    g.data2 = static_cast<uint16_t>(v);
    if (!ReadHex(text, 14, 4, v)) return std::nullopt;
    g.data3 = static_cast<uint16_t>(v);
    // Offsets of the byte pairs; the step from 21 to 24 skips the hyphen at 23.
    static constexpr size_t kByteAt[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (size_t i = 0; i < 8; ++i) {
        if (!ReadHex(text, kByteAt[i], 2, v)) return std::nullopt;
        g.data4[i] = static_cast<uint8_t>(v);
    }
    return g;
}

}  // namespace platform
