/*
 * Checks the arithmetic that splits and builds Windows locale ids, including VB's signed results
 * and overflow error.
 */
#include "tolvane/dtm/LangSupp.h"

#include <gtest/gtest.h>

#include "platform/core/VbError.h"

using namespace tolvane::LangSupp;

// The primary language is the remainder by 1024: 1031 = 1 * 1024 + 7.
TEST(LangSupp, PrimaryLanguageOfLanguageAndLocaleIds)
{
    EXPECT_EQ(PrimaryLangId(1031), 7);     // German, Germany
    EXPECT_EQ(PrimaryLangId(2057), 9);     // English, United Kingdom
    EXPECT_EQ(PrimaryLangId(0x10407), 7);  // German with phone-book sort
    EXPECT_EQ(PrimaryLangId(9), 9);
    EXPECT_EQ(PrimaryLangId(0x7FFFFFFF), 1023);
    EXPECT_EQ(PrimaryLangId(-1), -1);  // VB's Mod keeps the sign
}

// The id is sort * 65536 + sub * 1024 + primary, so (7, 1, 0) gives 1031.
TEST(LangSupp, MakeLcidAndItsOverflow)
{
    EXPECT_EQ(MakeLcid(7, 1, 0), 1031);
    EXPECT_EQ(MakeLcid(9, 0, 0), 9);
    EXPECT_EQ(MakeLcid(7, 1, 1), 0x10407);
    EXPECT_EQ(PrimaryLangId(MakeLcid(12, 1, 0)), 12);
    EXPECT_EQ(MakeLcid(1023, 31, 32767), 32767 * 65536 + 31 * 1024 + 1023);
    EXPECT_EQ(MakeLcid(0, 0, -32768), -2147483647 - 1);
    // Each sum just leaves the 32-bit range, for example -32768 * 65536 - 1; VB's overflow error
    // is number 6.
    const int16_t overflowing[][3] = {{0, 32767, 32767}, {0, -32768, -32768}, {-1, 0, -32768}};
    for (const auto& args : overflowing) {
        SCOPED_TRACE(std::to_string(args[0]) + "," + std::to_string(args[1]) + "," + std::to_string(args[2]));
        try {
            MakeLcid(args[0], args[1], args[2]);
            ADD_FAILURE() << "no overflow";
        } catch (const platform::VbError& e) {
            EXPECT_EQ(e.Number(), 6);
        }
    }
}
