/*
 * Computes the extent of a text from its longest line and its number of lines, without a real
 * font.
 */
#include "platform/core/FakeTextMeasure.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Characters, not bytes: UTF-8 continuation bytes do not count.
int CharCount(std::string_view line)
{
    int n = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

TextExtent FakeTextMeasure::Measure(const std::string& text, const FontSpec& font) const
{
    const double scale = font.size > 0 ? font.size / 8.25 : 1.0;
    // Rounded per character before multiplying: at 16.5 pt the defaults give 180 wide and 390
    // high. The 15 for bold is added after scaling, so it stays the same at every size.
    const int charWidth = static_cast<int>(std::lround(charWidth_ * scale)) + (font.bold ? 15 : 0);
    const int lineHeight = static_cast<int>(std::lround(lineHeight_ * scale));

    int lines = 0;
    int widest = 0;
    std::string_view rest(text);
    // Runs at least once, so an empty text is still one line high; "ab\r\n" counts as two lines.
    while (true) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        widest = std::max(widest, CharCount(line));
        ++lines;
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return TextExtent{widest * charWidth, lines * lineHeight};
}

}  // namespace platform
