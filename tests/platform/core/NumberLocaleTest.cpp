#include "platform/core/NumberLocale.h"

#include <gtest/gtest.h>

#include "platform/core/VbNumberText.h"

namespace {

using platform::NumberLocale;
using platform::NumberTextResult;
using platform::ParseNumberText;

TEST(NumberLocale, DecimalSeparatorByLocaleId)
{
    struct Case {
        int32_t lcid;
        char decimal;
    };
    const Case cases[] = {
        {0, '.'},        // none given: the C locale
        {1033, '.'},     // English (United States)
        {2057, '.'},     // English (United Kingdom)
        {1041, '.'},     // Japanese
        {1031, ','},     // German (Germany)
        {3079, ','},     // German (Austria)
        {2055, '.'},     // German (Switzerland)
        {1036, ','},     // French (France)
        {4108, '.'},     // French (Switzerland)
        {1049, ','},     // Russian
        {3082, ','},     // Spanish (Spain)
        {2058, '.'},     // Spanish (Mexico)
        {0x20407, ','},  // German with another sort order
        {7, ','},        // the neutral German locale
        {0x7FFF, '.'},   // unknown
    };
    for (const Case& c : cases) EXPECT_EQ(NumberLocale::OfLcid(c.lcid).Decimal(), c.decimal) << c.lcid;
}

TEST(NumberLocale, ShownAndTypedNumbers)
{
    const NumberLocale comma = NumberLocale::OfLcid(1031);
    EXPECT_EQ(comma.Shown("-1234.5"), "-1234,5");
    EXPECT_EQ(comma.Shown("1,234.5"), "1.234,5");
    EXPECT_EQ(comma.Shown("1.5E-07"), "1,5E-07");
    // What is typed takes the separators of the locale: a point where the comma is in force could be a
    // thousands group ("1.000") and is turned into a comma, which no number holds.
    EXPECT_EQ(comma.Typed(" 12,5 "), " 12.5 ");
    EXPECT_EQ(comma.Typed("1.000"), "1,000");
    EXPECT_EQ(comma.Typed("12.5"), "12,5");
    EXPECT_EQ(comma.Typed("1.234,5"), "1,234.5");
    EXPECT_EQ(comma.Typed("-1,5E-07"), "-1.5E-07");
    EXPECT_EQ(comma.Typed("abc,d"), "abc.d");
    double number = 0;
    for (const char* refused : {"1.000", "12.5", "1.234,5"})
        EXPECT_NE(ParseNumberText(comma.Typed(refused), number), NumberTextResult::Ok) << refused;

    const NumberLocale c;
    EXPECT_EQ(c.Shown("12.5"), "12.5");
    EXPECT_EQ(c.Typed("12,5"), "12,5");
}

TEST(NumberLocale, ShownLeavesOutADecimalPointWithoutDigitAfterIt)
{
    struct Case {
        int32_t lcid;
        const char* fixed;
        const char* shown;
    };
    const Case cases[] = {
        {1033, "15.", "15"},
        {1031, "15.", "15"},
        {1033, "0.", "0"},
        {1031, "-2.", "-2"},
        {1033, "60. Ohm", "60 Ohm"},
        {1031, "1,234.", "1.234"},
        {1033, "15.5", "15.5"},
        {1031, "15.25", "15,25"},
        {1033, "1.5E-07", "1.5E-07"},
        {1031, "1.5E-07", "1,5E-07"},
        {1033, ".", "."},
        {1031, ".5", ",5"},
        {1033, "12", "12"},
        {1033, "1.#QNAN", "1.#QNAN"},
        {1031, "-1.#INF", "-1,#INF"},
        {1031, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberLocale::OfLcid(c.lcid).Shown(c.fixed), c.shown) << c.lcid << " " << c.fixed;
    EXPECT_EQ(NumberLocale::OfLcid(1031).Typed("15,"), "15.") << "what is typed keeps its separator";
}

}  // namespace
