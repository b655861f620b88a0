/*
 * Converts between UTF-8 bytes and code points, one code point a call. The decoder advances the
 * caller's position by the whole sequence when it is valid and by a single byte when it is not, so
 * a loop over a text moves forward on each call. The encoder picks one to four bytes by the size
 * of the code point.
 */
#include "platform/core/Utf8.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
}  // namespace

// The caller must keep `pos` below the size of `s`, as the first byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& pos)
{
    const auto c = static_cast<unsigned char>(s[pos]);
    size_t n = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; a longer form than necessary is
    // rejected, so C0 80 is not read as 0.
    char32_t min = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        n = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3, cp = c & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // pos + n is the index of the last byte needed, so a sequence cut off by the end of the text
    // is invalid.
    if (pos + n >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i <= n; ++i) {
        const auto cc = static_cast<unsigned char>(s[pos + i]);
        if (!IsContinuation(cc)) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += n + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace platform
