/*
 * Checks that a Guid turns into text and back, that malformed text is refused, and that random ids
 * are distinct and properly marked.
 */
#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <set>

using platform::Guid;

TEST(Guid, RegistryTextIsUpperCaseWithBracesAndParsesBack)
{
    Guid g;
    g.data1 = 0x0a1b2c3d;
    g.data2 = 0x4e5f;
    // The leading zero must survive in the text, as 0607.
    g.data3 = 0x0607;
    g.data4 = {0x80, 0x09, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(g.ToString(), "{0A1B2C3D-4E5F-0607-8009-AABBCCDDEEFF}");
    EXPECT_EQ(Guid::Parse("{0A1B2C3D-4E5F-0607-8009-AABBCCDDEEFF}"), g);
    EXPECT_EQ(Guid::Parse("0a1b2c3d-4e5f-0607-8009-aabbccddeeff"), g);
}

TEST(Guid, MalformedTextsDoNotParse)
{
    // Braces must come as a pair or not at all, and nothing may follow them.
    for (const char* text :
         {"", "{}", "0A1B2C3D-4E5F-0607-8009-AABBCCDDEEF", "{0A1B2C3D-4E5F-0607-8009-AABBCCDDEEFF",
          "0A1B2C3D-4E5F-0607-8009-AABBCCDDEEFF}", "0A1B2C3D 4E5F-0607-8009-AABBCCDDEEFF",
          "0A1B2C3D-4E5F-0607-8009-AABBCCDDEEFG", "{0A1B2C3D-4E5F-0607-8009-AABBCCDDEEFF}x",
          "+A1B2C3D-4E5F-0607-8009-AABBCCDDEEFF"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Guid::Parse(text));
    }
}

TEST(Guid, NewGuidsAreVersion4AndDistinct)
{
    std::set<Guid> seen;
    for (int i = 0; i < 200; ++i) {
        const Guid g = Guid::NewRandom();
        // The top four bits of data3 hold the version; the top two bits of data4[0] must be binary
        // 10, so that byte lies between 0x80 and 0xBF.
        EXPECT_EQ(g.data3 >> 12, 4);
        EXPECT_EQ(g.data4[0] & 0xC0, 0x80);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}
