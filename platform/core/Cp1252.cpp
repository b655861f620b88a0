/*
 * Converts between UTF-8 and the one-byte Windows code page 1252. Codes outside 0x80-0x9F equal
 * their Unicode code points, and that range goes through a table, which is searched for the way
 * back. The string functions work one character at a time on top of the two single-code functions.
 */
#include "platform/core/Cp1252.h"

#include <array>

#include "platform/core/Utf8.h"
#include "platform/core/VbError.h"

namespace platform {

namespace {

// 0x80-0x9F; the five codes the page leaves undefined map to the C1 controls, as Windows does.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Stands in for characters without a code, so a text converted there and back can differ.
constexpr int kUnmappable = '?';

}  // namespace

char32_t Cp1252ToUnicode(uint8_t code)
{
    if (code >= 0x80 && code <= 0x9F) return kHigh[code - 0x80];
    return code;
}

// Gives -1 for a missing character, which lets callers tell it from a real question mark.
int UnicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Looks at the first character only; an empty text raises an error before anything is decoded.
uint8_t AscCp1252(std::string_view text)
{
    if (text.empty()) VbError::Raise(vbErrInvalidProcedureCall);
    size_t pos = 0;
    const int code = UnicodeToCp1252(DecodeUtf8(text, pos));
    return static_cast<uint8_t>(code < 0 ? kUnmappable : code);
}

std::string ChrCp1252(int code)
{
    if (code < 0 || code > 255) VbError::Raise(vbErrInvalidProcedureCall);
    std::string out;
    AppendUtf8(out, Cp1252ToUnicode(static_cast<uint8_t>(code)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    // Enough room, since every character takes at least one byte in UTF-8 and one here.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const int code = UnicodeToCp1252(DecodeUtf8(utf8, pos));
        out += static_cast<char>(code < 0 ? kUnmappable : code);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

}  // namespace platform
