/*
 * Checks the helpers that turn values into bit texts and back, compare variants and classify
 * digits and floats. A bit text lists the bits joined by "|", lowest bit first, while byte arrays
 * hold the highest byte first, so the two orders run against each other. ValueToBitString picks
 * the width from the kind of value; BitStringToValue needs a type code and a length to rebuild it.
 * The round-trip test ties both directions together, and the other tests fix the edges where they
 * overflow, grow or give Null.
 */
#include "tolvane/dtm/DTMHelpers.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"

using namespace tolvane::DTMHelpers;
using platform::Variant;

namespace {

// Joins n copies without a separator at the end, so callers add their own "|" between pieces:
// Repeat("0", 2) is "0|0".
std::string Repeat(const std::string& part, int n)
{
    std::vector<std::string> parts(static_cast<size_t>(n), part);
    return platform::Join(parts, "|");
}

// A variant that holds no byte array gives an empty vector, so a wrong result shows up as a failed
// comparison instead of a null pointer access.
std::vector<uint8_t> BytesOf(const Variant& v)
{
    const auto* b = v.Get<platform::ByteArray>();
    return b ? b->data : std::vector<uint8_t>{};
}

}  // namespace

TEST(ValueToBitString, ByteArraysReadAsOneBigEndianNumber)
{
    // "OptParList" with optional elements 0 and 2 in use.
    const std::string optParList = ValueToBitString(Variant::Bytes({0, 0, 0, 0, 0, 0, 0, 5}));
    // The last byte supplies the first eight parts: 5 is 4 + 1, which sets parts 0 and 2. The
    // seven zero bytes before it give the other 56 parts.
    EXPECT_EQ(optParList, "1|0|1|0|0|0|0|0|" + Repeat("0", 56));
    // As one number the bytes are 1 * 256 + 128 = 384, so bits 7 and 8 are set and stand next to
    // each other across the byte border.
    EXPECT_EQ(ValueToBitString(Variant::Bytes({1, 128})), "0|0|0|0|0|0|0|1|1|0|0|0|0|0|0|0");
    EXPECT_EQ(ValueToBitString(Variant::Bytes({}, 0)), "");
    EXPECT_EQ(ValueToBitString(Variant::Bytes({5}, 1)),
              "1|0|1|0|0|0|0|0");  // the lower bound does not matter
}

TEST(ValueToBitString, IntegersGiveTheirTwosComplementPattern)
{
    struct Case {
        Variant v;
        std::string bits;
    };
    // The kind sets the width: 8 parts for a Byte, 16 for an Integer, 32 for a Long or a Double. A
    // Double may hold either the signed or the unsigned reading of 32 bits, so -1.0 and
    // 4294967295.0 give the same text.
    const Case cases[] = {
        {Variant(uint8_t{5}), "1|0|1|0|0|0|0|0"},
        {Variant(int16_t{-1}), Repeat("1", 16)},
        {Variant(int16_t{256}), "0|0|0|0|0|0|0|0|1|0|0|0|0|0|0|0"},
        {Variant(-2147483647 - 1), Repeat("0", 31) + "|1"},
        {Variant(6), "0|1|1|" + Repeat("0", 29)},
        {Variant(4294967295.0), Repeat("1", 32)},
        {Variant(2147483648.0), Repeat("0", 31) + "|1"},
        {Variant(-1.0), Repeat("1", 32)},
        {Variant(2.5), "0|1|" + Repeat("0", 30)},  // rounded to even as CLng does
    };
    for (const auto& c : cases) EXPECT_EQ(ValueToBitString(c.v), c.bits) << platform::CStr(c.v);
}

TEST(ValueToBitString, OtherKindsGiveAnEmptyText)
{
    const Variant others[] = {Variant("101"),
                              Variant::Date(3.0),
                              Variant(1.0f),
                              Variant(true),
                              Variant(),
                              Variant::Null(),
                              Variant(platform::VariantArray{{Variant(1)}, 0})};
    for (const auto& v : others) EXPECT_EQ(ValueToBitString(v), "") << static_cast<int>(v.Type());
}

TEST(ValueToBitString, DoubleBeyondThirtyTwoBitsOverflows)
{
    try {
        // The value is 2 to the power of 33, which has no 32-bit pattern, signed or unsigned.
        ValueToBitString(Variant(4294967296.0 * 2));
        FAIL() << "expected error 6";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.Number(), platform::vbErrOverflow);
    }
}

TEST(BitStringToValue, ConvertsByValueType)
{
    // The second argument is the type code and the third the length in bytes. The part "x" is not
    // numeric and counts as clear but keeps its place, so bits 0 and 2 give 1 + 4 = 5.
    EXPECT_TRUE(BitStringToValue("1|x|1", 2, 1).SameAs(Variant(uint8_t{5})));
    // Type 1 gives a byte array with the lowest bits in its last byte, so 5 comes after the
    // padding zero.
    EXPECT_EQ(BytesOf(BitStringToValue("1|x|1", 1, 2)), (std::vector<uint8_t>{0, 5}));
    const std::string bit31 = Repeat("0", 31) + "|1";
    // Type 16 reads the 32 bits as unsigned and returns a Double, while type 7 reads the same bits
    // as a signed Long. Bit 31 alone is therefore 2147483648 for one and the smallest Long for the
    // other.
    EXPECT_TRUE(BitStringToValue(bit31, 16, 4).SameAs(Variant(2147483648.0)));
    EXPECT_TRUE(BitStringToValue(bit31, 7, 4).SameAs(Variant(-2147483647 - 1)));
    EXPECT_TRUE(BitStringToValue(Repeat("1", 32), 16, 4).SameAs(Variant(4294967295.0)));
    EXPECT_TRUE(BitStringToValue("1|1", 3, 2).SameAs(Variant(3)));
    // Types 9 and 14 give Null here even though the text itself holds valid parts.
    EXPECT_TRUE(BitStringToValue("1|1", 9, 8).IsNull());
    EXPECT_TRUE(BitStringToValue("1", 14, 8).IsNull());
    // An empty text depends on the type as well: Empty for the byte array type, but the number 0
    // for type 7.
    EXPECT_TRUE(BitStringToValue("", 1, 8).IsEmpty());
    EXPECT_TRUE(BitStringToValue("", 7, 4).SameAs(Variant(0)));
}

TEST(BitStringToValue, PartsCountAsSetWhenNumericAndNotZero)
{
    // "2", " 1 " and "&H1" are numbers other than zero; "", "0", "0.0", "a" and "-0" are not set bits.
    EXPECT_TRUE(BitStringToValue("2| 1 |&H1||0|0.0|a|-0", 7, 4).SameAs(Variant(7)));
    // The sign of a part does not matter, only that it differs from zero: part 3 sets bit 3, which
    // is 8.
    EXPECT_TRUE(BitStringToValue("0|0|0|-1", 7, 4).SameAs(Variant(8)));
}

TEST(BitStringToValue, PartsFromThirtyOneOnSetBitThirtyOne)
{
    // Part 40 neither overflows nor gets lost for type 7; it lands on bit 31, the sign bit, and
    // yields the smallest Long.
    EXPECT_TRUE(BitStringToValue(Repeat("0", 40) + "|1", 7, 4).SameAs(Variant(-2147483647 - 1)));
}

TEST(BitStringToValue, ByteArraysGrowToHoldEveryPart)
{
    // The length is a minimum, not a limit. Seventeen parts need three bytes, and part 16 is the
    // lowest bit of the third byte from the end, hence 1, 0, 0.
    EXPECT_EQ(BytesOf(BitStringToValue(Repeat("0", 16) + "|1", 1, 1)), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(BytesOf(BitStringToValue("1", 1, 3)), (std::vector<uint8_t>{0, 0, 1}));
    // Even with length 0 a single part still needs one byte.
    EXPECT_EQ(BytesOf(BitStringToValue("1", 1, 0)), (std::vector<uint8_t>{1}));
}

TEST(BitStringToValue, RoundTripsTheBitTextOfEachKind)
{
    // Each type code and length must fit the kind of its value, as the bit text alone does not
    // tell a signed number from an unsigned one. 3000000000 lies above the largest Long, so it
    // comes back only through type 16.
    const struct {
        Variant v;
        int32_t type, length;
    } cases[] = {
        {Variant(uint8_t{0xA5}), 2, 1},   {Variant(int16_t{-2}), 5, 2},
        {Variant(int16_t{0x1234}), 5, 2}, {Variant(-5), 7, 4},
        {Variant(3000000000.0), 16, 4},   {Variant::Bytes({0x80, 0, 0, 0, 0, 0, 0x01, 0x40}), 1, 8},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(BitStringToValue(ValueToBitString(c.v), c.type, c.length).SameAs(c.v))
            << platform::CStr(c.v.IsArray() ? Variant("bytes") : c.v);
}

TEST(BitStringToValue, MasksWiderThanTheTypeGiveNull)
{
    // A byte with bit 8 or a 16-bit integer with bit 16 has no value: Null reports it as an input error.
    EXPECT_TRUE(BitStringToValue(Repeat("0", 8) + "|1", 2, 1).IsNull());
    EXPECT_TRUE(BitStringToValue(Repeat("0", 16) + "|1", 5, 2).IsNull());
    // Sixteen parts just fit: the top one is the sign bit, so all bits set is -1 and not an
    // overflow.
    EXPECT_TRUE(BitStringToValue(Repeat("1", 16), 5, 2).SameAs(Variant(int16_t{-1})));
}

TEST(IsSameValue, NullEmptyAndInvalidFloatsMatchOnlyTheirOwnKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Variant a, b;
        bool same;
        const char* what;
    };
    // Numbers compare by value across their widths, and 1.5 is exact in both float types. NaN
    // matches NaN, unlike with the C++ operator, and even infinity, since both count as invalid.
    // Null, Empty and texts are not converted to numbers first.
    const Case cases[] = {
        {Variant::Null(), Variant::Null(), true, "Null, Null"},
        {Variant(), Variant(), true, "Empty, Empty"},
        {Variant::Null(), Variant(0), false, "Null, 0"},
        {Variant(), Variant(0), false, "Empty, 0"},
        {Variant(), Variant(""), false, "Empty, empty text"},
        {Variant::Null(), Variant(), false, "Null, Empty"},
        {Variant(nan), Variant(nan), true, "NaN, NaN"},
        {Variant(nan), Variant(inf), true, "NaN, infinity: both invalid"},
        {Variant(nan), Variant(0.0), false, "NaN, 0"},
        {Variant(1.5), Variant(1.5f), true, "1.5 as Double and Single"},
        {Variant(int16_t{3}), Variant(3), true, "Integer 3, Long 3"},
        {Variant("abc"), Variant("ABC"), false, "texts compare case-sensitively"},
        {Variant("abc"), Variant("abc"), true, "equal texts"},
        {Variant(5), Variant("5"), false, "a number and a text"},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSameValue(c.a, c.b), c.same) << c.what;
}

TEST(IsSameValue, ArraysNeedEqualBoundsAndElements)
{
    EXPECT_TRUE(IsSameValue(Variant::Bytes({1, 2, 3, 4}), Variant::Bytes({1, 2, 3, 4})));
    // The same bytes with another lower bound are a different value here, although
    // ValueToBitString ignores the bound.
    EXPECT_FALSE(IsSameValue(Variant::Bytes({1, 2, 3, 4}, 0), Variant::Bytes({1, 2, 3, 4}, 1)));
    EXPECT_FALSE(IsSameValue(Variant::Bytes({1, 2, 3, 4}), Variant::Bytes({1, 2, 3, 5})));
    EXPECT_FALSE(IsSameValue(Variant::Bytes({1, 2}), Variant::Bytes({1, 2, 3})));
    EXPECT_FALSE(IsSameValue(Variant::Bytes({1}), Variant(1)));
    EXPECT_FALSE(IsSameValue(Variant(1), Variant::Bytes({1})));
    EXPECT_TRUE(IsSameValue(Variant::Bytes({}), Variant::Bytes({})));
    // Elements follow the same rules as single values, so a Null inside an array matches a Null
    // but not 0.
    const Variant withNull(platform::VariantArray{{Variant::Null(), Variant("a")}, 0});
    EXPECT_TRUE(IsSameValue(withNull, withNull));
    EXPECT_FALSE(IsSameValue(withNull, Variant(platform::VariantArray{{Variant(0), Variant("a")}, 0})));
}

TEST(HexDigitValue, DigitsLettersAndOtherCharacters)
{
    struct Case {
        const char* text;
        int value;
    };
    // Letters count on from 10 without regard to case and do not stop at F: G is 16 and Z is 35. A
    // result above 15 is thus how a caller recognises a letter that is no hex digit. The
    // two-character text "7x" gives 0, not 7, and only the empty text throws.
    const Case cases[] = {{"0", 0},  {"9", 9},  {"A", 10}, {"a", 10}, {"f", 15},
                          {"F", 15}, {"G", 16}, {"g", 16}, {"Z", 35}, {"7x", 0}};
    for (const auto& c : cases) EXPECT_EQ(HexDigitValue(c.text), c.value) << c.text;
    EXPECT_THROW(HexDigitValue(""), platform::VbError);
}

TEST(ReverseBitOrder, MirrorsTheBitsOfAByte)
{
    EXPECT_EQ(ReverseBitOrder(1), 128);
    EXPECT_EQ(ReverseBitOrder(128), 1);
    EXPECT_EQ(ReverseBitOrder(240), 15);
    EXPECT_EQ(ReverseBitOrder(0xA5), 0xA5);
    // 0x12 is 00010010, which mirrors to 01001000, or 0x48. 0xA5 is 10100101 and reads the same
    // from both ends.
    EXPECT_EQ(ReverseBitOrder(0x12), 0x48);
    // Mirroring twice must give back each byte. The counter is an int because a uint8_t would wrap
    // from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(ReverseBitOrder(ReverseBitOrder(static_cast<uint8_t>(b))), b);
}

TEST(IsInvalidFloat, OnlyNonFiniteFloats)
{
    EXPECT_TRUE(IsInvalidFloat(Variant(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(IsInvalidFloat(Variant(-std::numeric_limits<double>::infinity())));
    // The largest Double is still finite. Texts, Null and dates are not floats at all, so even the
    // text "NaN" is not invalid.
    EXPECT_FALSE(IsInvalidFloat(Variant(std::numeric_limits<double>::max())));
    EXPECT_FALSE(IsInvalidFloat(Variant(0.0f)));
    EXPECT_FALSE(IsInvalidFloat(Variant("NaN")));
    EXPECT_FALSE(IsInvalidFloat(Variant::Null()));
    EXPECT_FALSE(IsInvalidFloat(Variant::Date(1.0)));
}
