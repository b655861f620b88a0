#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Utf8.h"
#include "wayfell/panes/headline/SizeHelpers.h"

using wayfell::SizeHelpers::FitTextWithEllipsis;

namespace {

// Characters of different widths: "i" 30 twips, "W" 150, any other 90; "." 30.
float Width(const std::string& text)
{
    float w = 0;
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
        if (s.size() <= 1 || Width(candidate) <= maximum) return candidate;
        s.pop_back();
    }
}

TEST(SizeHelpers, FitsTheLongestHeadThatTheShorteningOneByOneWouldFind)
{
    const std::string texts[] = {
        "", "a", "ab", "Wide Wide", "iiiiWWWWiiii", "Durchfluß Größe", "aaaaaaaaaaaaaaaaaaaa", "W\xff\xfei"};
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
    const std::string text(100000, 'x');
    int measured = 0;
    const auto counting = [&measured](const std::string& t) {
        ++measured;
        return Width(t);
    };
    const std::string fitted = FitTextWithEllipsis(text, counting, 900);
    EXPECT_EQ(fitted, std::string(9, 'x') + "...");
    EXPECT_LE(measured, 20);
}

TEST(SizeHelpers, AFailingSurfaceLeavesTheTextUnshortened)
{
    int calls = 0;
    const auto failsSecond = [&calls](const std::string& t) -> float {
        if (++calls > 1) throw std::runtime_error("surface gone");
        return Width(t);
    };
    EXPECT_EQ(FitTextWithEllipsis("a long text", failsSecond, 10), "a long text");
}

}  // namespace
