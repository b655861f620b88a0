#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "paramix/stringHelpers.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/Control.h"
#include "platform/forms/StandardControls.h"

using namespace platform;
using paramix::stringHelpers::FitLabelToWidth;
using paramix::stringHelpers::FitTextToWidth;

namespace {

// The fake measure (6 px a character, one more when bold), counting calls; throws from call `failAt` on.
class CountingMeasure : public ITextMeasure {
public:
    TextExtent Measure(const std::string& text, const FontSpec& font) const override
    {
        ++calls;
        if (failAt > 0 && calls >= failAt) throw std::runtime_error("no device context");
        return fake.Measure(text, font);
    }
    FakeTextMeasure fake;
    mutable int calls = 0;
    int failAt = 0;
};

class FitTextToWidthTest : public ::testing::Test {
protected:
    FitTextToWidthTest()
    {
        Services s = Services::Current();
        s.textMeasure = measure;
        scope = std::make_unique<ScopedServices>(s);
    }

    std::pair<std::string, std::string> Fit(const std::string& text, float width,
                                            const std::string& trim = "...", const FontSpec* font = nullptr)
    {
        std::string out = "stale";
        std::string tip = "stale";
        FitTextToWidth(*surface, text, font, width, trim, out, tip);
        return {out, tip};
    }

    FakeServices services;
    std::shared_ptr<CountingMeasure> measure = std::make_shared<CountingMeasure>();
    std::unique_ptr<ScopedServices> scope;
    std::shared_ptr<Control> surface = CreateStandardControl(ControlKind::Label);
};

struct FitCase {
    const char* text;
    float width;
    const char* trim;
    const char* out;
    const char* tip;
};

TEST_F(FitTextToWidthTest, CutsToTheWidthWithTheTrimStringAndTheWholeTextAsToolTip)
{
    const FitCase cases[] = {
        {"Temperature", 66, "...", "Temperature", ""},  // exactly as wide as the field: fits
        {"Temperature", 65.9f, "...", "Tempera...", "Temperature"},
        {"Temperature", 50, "...", "Tempe...", "Temperature"},
        {"Temperature", 24, "...", "T...", "Temperature"},
        // Not even one character with the whole trim string: the trim string is cut, then the head.
        {"Temperature", 18, "...", "T..", "Temperature"},
        {"Temperature", 13, "...", "T.", "Temperature"},
        {"Temperature", 1, "...", "T", "Temperature"},
        // No trim string: the longest prefix that fits, at least one character.
        {"Temperature", 20, "", "Tem", "Temperature"},
        {"Temperature", 2, "", "T", "Temperature"},
        // Characters, not bytes, are cut.
        {"Größe in m³", 30, ".", "Größ.", "Größe in m³"},
        {"", 5, "...", "", ""},
    };
    for (const auto& c : cases) {
        const auto [out, tip] = Fit(c.text, c.width, c.trim);
        EXPECT_EQ(out, c.out) << c.text << " in " << c.width << " px";
        EXPECT_EQ(tip, c.tip) << c.text << " in " << c.width << " px";
    }
    // "Temperature" (tooltip only when cut) with the trim string a user would see.
    const auto [out, tip] = Fit("Temperature", 50);
    EXPECT_EQ(out, "Tempe...");
    EXPECT_EQ(tip, "Temperature");
}

// A label paints no part of a character: narrower than the first one, it shows nothing.
TEST_F(FitTextToWidthTest, ALabelNarrowerThanItsFirstCharacterShowsNothing)
{
    const FitCase cases[] = {
        {"Temperature", 66, "...", "Temperature", ""},   {"Temperature", 24, "...", "T...", "Temperature"},
        {"Temperature", 6, "...", "T", "Temperature"},  // exactly the first character
        {"Temperature", 5.9f, "...", "", "Temperature"}, {"Y range (span)", 3, "...", "", "Y range (span)"},
        {"Temperature", 3, "", "", "Temperature"},       {"", 3, "...", "", ""},
        {"Temperature", 0, "...", "Temperature", ""},  // no width: a hidden label, nothing measured
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        std::string tip = "stale";
        FitLabelToWidth(*surface, c.text, nullptr, c.width, c.trim, out, tip);
        EXPECT_EQ(out, c.out) << c.text << " in " << c.width << " px";
        EXPECT_EQ(tip, c.tip) << c.text << " in " << c.width << " px";
    }
}

TEST_F(FitTextToWidthTest, NoWidthReturnsTheTextWholeWithoutMeasuring)
{
    for (float width : {0.0f, -10.0f}) {
        const auto [out, tip] = Fit("Temperature", width);
        EXPECT_EQ(out, "Temperature");
        EXPECT_EQ(tip, "");
    }
    EXPECT_EQ(measure->calls, 0);
}

TEST_F(FitTextToWidthTest, MeasuresInTheGivenFontAndLeavesTheSurfaceFontAlone)
{
    FontSpec bold = surface->Font();
    bold.bold = true;  // 7 px a character
    const auto [out, tip] = Fit("Temperature", 50, "...", &bold);
    EXPECT_EQ(out, "Temp...");
    EXPECT_EQ(tip, "Temperature");
    EXPECT_FALSE(surface->Font().bold);
    // Without a font the surface's own font measures.
    FontSpec large = surface->Font();
    large.size = 16.5;  // 12 px a character
    surface->SetFont(large);
    EXPECT_EQ(Fit("Temperature", 50).first, "T...");
}

TEST_F(FitTextToWidthTest, AFailingMeasureKeepsTheTextWhole)
{
    Fit("Temperature", 50);
    const int measures = measure->calls;
    // Whichever measure fails, the text stays whole; the tool tip is the text once it was found too wide.
    for (int failAt = 1; failAt <= measures; ++failAt) {
        measure->calls = 0;
        measure->failAt = failAt;
        const auto [out, tip] = Fit("Temperature", 50);
        EXPECT_EQ(out, "Temperature") << "failing at measure " << failAt;
        EXPECT_TRUE(tip.empty() || tip == "Temperature") << "failing at measure " << failAt << ": " << tip;
    }
}

TEST_F(FitTextToWidthTest, ALongTextIsCutAfterAFewShortMeasurements)
{
    // The longest text measured, in characters.
    class Longest : public CountingMeasure {
    public:
        TextExtent Measure(const std::string& text, const FontSpec& font) const override
        {
            longest = std::max(longest, text.size());
            return CountingMeasure::Measure(text, font);
        }
        mutable size_t longest = 0;
    };
    auto longest = std::make_shared<Longest>();
    Services s = Services::Current();
    s.textMeasure = longest;
    ScopedServices scoped(s);
    const std::string text = std::string(99999, 'x') + "y";
    std::string out, tip;
    FitTextToWidth(*surface, text, nullptr, 60, "...", out, tip);
    EXPECT_EQ(out, "xxxxxxx...");
    EXPECT_EQ(tip, text);
    EXPECT_LE(longest->calls, 20);
    EXPECT_LE(longest->longest, 64u);
}

TEST_F(FitTextToWidthTest, CostsOneMeasureACharacterAtMost)
{
    const std::string text(40, 'x');
    Fit(text, 1);
    // One for the whole text, one per head, one per character cut from the last candidate.
    EXPECT_LE(measure->calls, 1 + 40 + 4);
}

}  // namespace
