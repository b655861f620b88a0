/*
 * Checks the text comparison and the conversion between hex text and byte arrays. Each table runs
 * in a loop, with SCOPED_TRACE naming the entry that failed. The conversions fail in different
 * ways: HexToBytes raises an error for text that is not hex, while BytesToHex answers a value that
 * is no byte array with an empty text.
 */
#include "tolvane/dtm/ConvStr.h"

#include <gtest/gtest.h>

#include "platform/core/VbError.h"

using namespace tolvane::ConvStr;
using platform::Variant;

TEST(ConvStr, IsSameText)
{
    // Two empty texts count as different, so the comparison also serves as a check that there is a
    // text at all.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"abc", "ABC", true},
        {"", "", false},
        {"abc", "", false},
        {"", "abc", false},
        {"abc", "abd", false},
        {"abc", "abc ", false},
        {"AutoConnect", "autoconnect", true},
        {"\xC3\xA4", "\xC3\x84", true},  // ä and Ä
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(IsSameText(c.a, c.b), c.same);
    }
}

TEST(ConvStr, HexToBytesAndBack)
{
    const Variant v = HexToBytes("0A1bFF");
    const auto* bytes = v.Get<platform::ByteArray>();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->data, (std::vector<uint8_t>{10, 27, 255}));
    EXPECT_EQ(bytes->lowerBound, 0);
    EXPECT_EQ(BytesToHex(v), "0A1BFF");
    // The lower bound 5 leaves no mark in the text, and small bytes keep their leading zero: 1
    // gives 01, 15 gives 0F.
    EXPECT_EQ(BytesToHex(Variant::Bytes({0, 1, 15, 16, 128}, 5)), "00010F1080");

    // Empty text gives the Empty variant, not a byte array without elements.
    EXPECT_TRUE(HexToBytes("").IsEmpty());
    EXPECT_EQ(BytesToHex(Variant::Bytes({})), "");
    EXPECT_EQ(BytesToHex(Variant(int16_t{255})), "");
    EXPECT_EQ(BytesToHex(Variant("0A")), "");
    EXPECT_EQ(BytesToHex(Variant()), "");
    EXPECT_EQ(BytesToHex(Variant::Null()), "");
}

TEST(ConvStr, HexToBytesOddLengthKeepsTheLastDigit)
{
    // Pairs are taken from the left, so AB is 0xAB and the lone C becomes 0x0C. Padding in front
    // would give 0A BC instead.
    const Variant v = HexToBytes("ABC");
    ASSERT_TRUE(v.IsByteArray());
    EXPECT_EQ(v.Get<platform::ByteArray>()->data, (std::vector<uint8_t>{0xAB, 0x0C}));
    EXPECT_EQ(HexToBytes("f").Get<platform::ByteArray>()->data, (std::vector<uint8_t>{15}));
}

TEST(ConvStr, NonHexPairsRaiseTypeMismatch)
{
    // Blanks, signs and the x prefix must fail even where a lenient number parser would accept
    // them: "0A 1" splits into "0A" and " 1".
    for (const char* text : {"0G", "zz", "0A 1", " 0A", "+1", "-1", "0x", "0A\xC3\xA4"}) {
        SCOPED_TRACE(text);
        try {
            HexToBytes(text);
            ADD_FAILURE() << "no error";
        } catch (const platform::VbError& e) {
            EXPECT_EQ(e.Number(), 13);
        }
    }
}
