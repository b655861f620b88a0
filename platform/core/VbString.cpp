/*
 * Provides VB's string functions over UTF-8 text. Positions and lengths count characters, and
 * positions start at 1, while the views underneath are cut by bytes; ByteOffset and Len convert
 * between the two. Bad positions and negative lengths raise error 5, but ranges running past the
 * end are clipped. Case conversion goes through MapChars with a table-free mapping of one
 * character to one character.
 */
#include "platform/core/VbString.h"

#include "platform/core/Utf8.h"
#include "platform/core/VbError.h"

namespace platform {

namespace {

// Byte offset of character index `chars` (0-based); the text's size when it is shorter.
size_t ByteOffset(std::string_view s, int64_t chars)
{
    // DecodeUtf8 moves pos past one character per call, so the cost grows with the index.
    size_t pos = 0;
    for (int64_t i = 0; i < chars && pos < s.size(); ++i) DecodeUtf8(s, pos);
    return pos;
}

void CheckNotNegative(int64_t n)
{
    if (n < 0) VbError::Raise(vbErrInvalidProcedureCall);
}

// Covers ASCII, Latin, Greek and Cyrillic ranges by arithmetic; other characters, such as U+00DF,
// which has no single-character partner here, come back unchanged.
char32_t UpperOf(char32_t c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    // U+00F7 is the division sign, sitting among the letters without a case partner.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Here capitals are even and small letters odd, so clearing the low bit gives the capital. The
    // next ranges pair the other way round: U+017A goes to U+0179.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    // Final sigma, U+03C2, is left alone because subtracting 0x20 would land on an unassigned code
    // point.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Mirrors UpperOf range by range, with the multiplication sign U+00D7 and the unassigned U+03A2
// left out.
char32_t LowerOf(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

template <typename Map>
std::string MapChars(std::string_view s, Map map)
{
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        const char32_t c = DecodeUtf8(s, pos);
        const char32_t m = map(c);
        if (m == c)
            out.append(s.substr(start, pos - start));  // keeps even invalid bytes as they were
        else
            AppendUtf8(out, m);
    }
    return out;
}

}  // namespace

int32_t Len(std::string_view s)
{
    int32_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) DecodeUtf8(s, pos);
    return n;
}

std::string Mid(std::string_view s, int32_t start)
{
    if (start < 1) VbError::Raise(vbErrInvalidProcedureCall);
    // A start beyond the text gives an empty string: ByteOffset stops at the size, which substr
    // still accepts.
    return std::string(s.substr(ByteOffset(s, start - 1)));
}

std::string Mid(std::string_view s, int32_t start, int32_t length)
{
    if (start < 1) VbError::Raise(vbErrInvalidProcedureCall);
    CheckNotNegative(length);
    const size_t from = ByteOffset(s, start - 1);
    const std::string_view rest = s.substr(from);
    // The length is measured from the start of rest, in characters; a length past the end takes
    // what is left.
    return std::string(rest.substr(0, ByteOffset(rest, length)));
}

std::string Left(std::string_view s, int32_t length)
{
    CheckNotNegative(length);
    return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, int32_t length)
{
    CheckNotNegative(length);
    const int32_t n = Len(s);
    // Returning early keeps n - length positive below.
    if (length >= n) return std::string(s);
    return std::string(s.substr(ByteOffset(s, n - length)));
}

std::string UCase(std::string_view s)
{
    return MapChars(s, UpperOf);
}
std::string LCase(std::string_view s)
{
    return MapChars(s, LowerOf);
}

std::string LTrim(std::string_view s)
{
    // Strips spaces only; tabs and line breaks stay.
    const size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s)
{
    const size_t i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Trim(std::string_view s)
{
    return LTrim(RTrim(s));
}

int32_t InStr(std::string_view s, std::string_view find)
{
    return InStr(1, s, find);
}

int32_t InStr(int32_t start, std::string_view s, std::string_view find)
{
    if (start < 1) VbError::Raise(vbErrInvalidProcedureCall);
    // An empty text gives 0 even when the sought text is empty too, so this test must come before
    // the next one.
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    const size_t at = s.find(find, ByteOffset(s, start - 1));
    if (at == std::string_view::npos) return 0;
    // The byte offset of the match becomes a position by counting the characters before it: in
    // "éa" the "a" is at byte 2 but position 2 comes from 1 + 1.
    return Len(s.substr(0, at)) + 1;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view replacement)
{
    // An empty search text would match without advancing, and the loop would not end.
    if (find.empty()) return std::string(s);
    std::string out;
    size_t from = 0;
    // The search resumes after each match in the original text, so replacements are not scanned
    // again: "aaa" with "aa" to "b" gives "ba".
    for (size_t at; (at = s.find(find, from)) != std::string_view::npos; from = at + find.size()) {
        out.append(s.substr(from, at - from));
        out.append(replacement);
    }
    out.append(s.substr(from));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter)
{
    std::vector<std::string> parts;
    // Empty text gives no parts at all, not one empty part. Otherwise empty parts are kept: "a,,b"
    // gives three and "a," gives two.
    if (s.empty()) return parts;
    if (delimiter.empty()) return {std::string(s)};
    size_t from = 0;
    for (size_t at; (at = s.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
        parts.emplace_back(s.substr(from, at - from));
    parts.emplace_back(s.substr(from));
    return parts;
}

// Undoes Split when given the same delimiter; no parts give an empty string.
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(delimiter);
        out += parts[i];
    }
    return out;
}

std::string Space(int32_t count)
{
    // Must run before the cast, which would turn a negative count into a huge size.
    CheckNotNegative(count);
    return std::string(static_cast<size_t>(count), ' ');
}

}  // namespace platform
