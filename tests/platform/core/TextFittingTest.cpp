#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/TextFitting.h"

using platform::KeptCharacters;

namespace {

// A text of characters of different widths ("i" 1, "W" 5, any other 3) and a trim string 2 wide.
struct Field {
    std::string text;
    int width;
    int trim = 2;
    int measured = 0;        // how many heads were measured
    size_t longestHead = 0;  // the longest head measured

    int Width(size_t n)
    {
        ++measured;
        longestHead = std::max(longestHead, n);
        int w = 0;
        for (size_t i = 0; i < n; ++i) w += text[i] == 'i' ? 1 : text[i] == 'W' ? 5 : 3;
        return w;
    }
    std::optional<size_t> Kept()
    {
        return KeptCharacters(
            text.size(), [this](size_t n) { return Width(n) <= width; },
            [this](size_t n) { return Width(n) + trim <= width; });
    }
    // The shortening one character at a time, to compare with.
    std::optional<size_t> OneByOne()
    {
        if (Width(text.size()) <= width) return std::nullopt;
        size_t n = text.size();
        while (n > 1 && Width(n) + trim > width) --n;
        return n;
    }
};

TEST(TextFitting, KeepsWhatShorteningOneCharacterAtATimeKeeps)
{
    const std::string texts[] = {
        "", "a", "ab", "Wide Wide", "iiiiWWWWiiii", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
    for (const std::string& text : texts) {
        for (int width = -1; width <= 110; ++width) {
            Field fast{text, width}, slow{text, width};
            EXPECT_EQ(fast.Kept(), slow.OneByOne()) << "\"" << text << "\" in " << width;
        }
    }
    // Not even one character fits with the trim string: one is kept, the caller cuts further.
    Field narrow{"Wide", 4};
    EXPECT_EQ(narrow.Kept(), 1u);
}

TEST(TextFitting, ALongTextCostsAFewShortMeasurementsAndIsNeverMeasuredWhole)
{
    Field field{std::string(100000, 'x'), 300};
    EXPECT_EQ(field.Kept(), 99u);
    EXPECT_LE(field.measured, 20);
    EXPECT_LE(field.longestHead, 256u);
    // A long text that fits is measured whole once.
    Field wide{std::string(100000, 'i'), 100000};
    EXPECT_EQ(wide.Kept(), std::nullopt);
    EXPECT_LE(wide.measured, 20);
}

}  // namespace
