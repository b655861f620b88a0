/*
 * Checks the shortening of texts and the fitting of column widths with a simple measure, so that
 * the expected results can be worked out by hand. One test compares the shortening with a slow
 * reference; the others bound the number and length of the measurements, walk through the width
 * limits and let the measure throw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Utf8.h"
#include "wayfell/panes/headline/SizeHelpers.h"

using wayfell::SizeHelpers::FitTextWithEllipsis;
using wayfell::SizeHelpers::GetFittedWidth;

namespace {

// Characters of different widths: "i" 30 twips, "W" 150, any other 90; "." 30.
float Width(const std::string& text)
{
    float w = 0;
    // DecodeUtf8 moves pos past the character it reads, which is what ends the loop.
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = platform::DecodeUtf8(text, pos);
        w += c == U'i' || c == U'.' ? 30.0f : c == U'W' ? 150.0f : 90.0f;
    }
    return w;
}

// The shortening one character at a time, to compare with.
std::string OneByOne(const std::string& text, float maximum)
{
    if (Width(text) <= maximum) return text;
    std::u32string s;
    for (size_t pos = 0; pos < text.size();) s.push_back(platform::DecodeUtf8(text, pos));
    for (;;) {
        std::string candidate;
        for (char32_t c : s) platform::AppendUtf8(candidate, c);
        candidate += "...";
        // One character and the dots remain even when they are too wide: "ab" (180) in 120 ends as
        // "a...", again 180. An empty text with a negative maximum ends as "...".
        if (s.size() <= 1 || Width(candidate) <= maximum) return candidate;
        s.pop_back();
    }
}

TEST(SizeHelpers, FitsTheLongestHeadThatTheShorteningOneByOneWouldFind)
{
    const std::string texts[] = {
        "", "a", "ab", "Wide Wide", "iiiiWWWWiiii", "Durchfluß Größe", "aaaaaaaaaaaaaaaaaaaa", "W\xff\xfei"};
    // 120 and 600 are tried with a neighbour on either side, so that a text exactly as wide as the
    // maximum is told from one just above it.
    const float maxima[] = {-1, 0, 30, 90, 119, 120, 121, 300, 599, 600, 601, 5000};
    for (const std::string& text : texts) {
        for (float maximum : maxima) {
            SCOPED_TRACE(text + " in " + std::to_string(maximum));
            EXPECT_EQ(FitTextWithEllipsis(text, Width, maximum), OneByOne(text, maximum));
        }
    }
}

TEST(SizeHelpers, ALongTextIsFittedInFewMeasurements)
{
    // In 900 there is room for nine x (810) and three dots (90). The limits on count and length
    // below rule out both shortening by single characters and measuring the whole text.
    const std::string text(100000, 'x');
    int measured = 0;
    size_t longest = 0;
    const auto counting = [&](const std::string& t) {
        ++measured;
        longest = std::max(longest, t.size());
        return Width(t);
    };
    const std::string fitted = FitTextWithEllipsis(text, counting, 900);
    EXPECT_EQ(fitted, std::string(9, 'x') + "...");
    EXPECT_LE(measured, 20);
    EXPECT_LE(longest, 32u);

    // The width a column takes: a text too wide takes the maximum without being measured whole.
    measured = 0;
    longest = 0;
    std::string shown;
    EXPECT_EQ(GetFittedWidth(text, shown, counting, 300, 900), 900);
    EXPECT_EQ(shown, fitted);
    EXPECT_LE(longest, 32u);
}

TEST(SizeHelpers, AColumnTakesTheTextsWidthWithinItsBounds)
{
    struct Case {
        std::string text;
        float minimum, maximum, width;
        std::string shown;
    };
    // A negative bound means no bound. "abcd" takes 360, so in 270 it becomes "ab...", 180 + 90.
    // Where the minimum 300 exceeds the maximum 200, the maximum wins: "abc" is cut to "a..." and
    // "ab" (180) stays whole, both in a width of 200.
    const Case cases[] = {
        {"abc", -1, -1, 270, "abc"},    {"abc", 300, -1, 300, "abc"},
        {"abc", -1, 270, 270, "abc"},   {"abcd", -1, 270, 270, "ab..."},
        {"abc", 300, 200, 200, "a..."}, {"abc", 100, 280, 270, "abc"},
        {"ab", 300, 200, 200, "ab"},    {"", 0, 100, 0, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        EXPECT_EQ(GetFittedWidth(c.text, shown, Width, c.minimum, c.maximum), c.width)
            << c.text << " in [" << c.minimum << ", " << c.maximum << "]";
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST(SizeHelpers, AFailingSurfaceLeavesTheTextUnshortened)
{
    int calls = 0;
    // Zero matches no call, since calls is at least 1 when compared. The first fit therefore
    // succeeds and leaves in calls the number of measurements it took.
    int failAt = 0;
    const auto failing = [&](const std::string& t) -> float {
        if (++calls == failAt) throw std::runtime_error("surface gone");
        return Width(t);
    };
    EXPECT_EQ(FitTextWithEllipsis("a long text", failing, 500), "a lo...");
    // Whichever measurement fails, the text stays whole.
    for (failAt = calls; failAt >= 1; --failAt) {
        calls = 0;
        EXPECT_EQ(FitTextWithEllipsis("a long text", failing, 500), "a long text") << "failing at " << failAt;
    }
}

}  // namespace
