/*
 * Checks clsDataElement by itself, with no data model or context behind it: the conversion of a
 * value to the element's type, the error flags for an input, and the text shown for a value.
 * Conversion and checking are separate paths with different rules: 2.5 converts to 2 for type 2,
 * while the check refuses a fraction for that type. The flags are compared as whole numbers, so an
 * extra bit fails a test just as a missing one does.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tolvane/datamodel/clsDataElement.h"

using platform::Variant;
using tolvane::clsDataElement;

namespace {
// Returns a new element by value on each call, so a range, list or format set on one element
// cannot reach another.
clsDataElement Element(int32_t type, int32_t length = 0)
{
    clsDataElement e;
    e.ValueType = type;
    e.ValueTypeLength = length;
    return e;
}
}  // namespace

TEST(DataElementTypedValue, ConvertsByType)
{
    struct Case {
        int32_t type;
        Variant in;
        Variant expected;
    };
    // Null is the result of a failed conversion: "300" is past the 255 that a uint8_t holds and is
    // neither wrapped nor cut to the limit. Type 0 gives Empty instead. Type 16 comes back as a
    // double, since 4294967295 does not fit an int32_t.
    const Case cases[] = {
        {8, Variant("12.5"), Variant(12.5f)},
        {9, Variant(" 12.5 "), Variant(12.5)},  // blanks around a number aside
        {9, Variant(" 12.5 mm"), Variant::Null()},  // a text is a number only as a whole
        {8, Variant("54O.0"), Variant::Null()},
        {8, Variant("1.#INF"), Variant::Null()},
        {7, Variant("&H10"), Variant::Null()},
        {7, Variant("12abc"), Variant::Null()},
        {9, Variant("3"), Variant(3.0)},
        {2, Variant("300"), Variant::Null()},
        {2, Variant(2.5), Variant(uint8_t{2})},  // halves to even
        {5, Variant(int32_t{-3}), Variant(int16_t{-3})},
        {7, Variant("x"), Variant::Null()},
        {7, Variant(3.5), Variant(int32_t{4})},
        {10, Variant(int32_t{1}), Variant(true)},
        {14, Variant(int32_t{42}), Variant("42")},
        {16, Variant("4294967295"), Variant(4294967295.0)},
        {15, Variant(1e29), Variant::Null()},
        {1, Variant("0aFF"), Variant::Bytes({0x0A, 0xFF})},
        {1, Variant(int32_t{5}), Variant::Null()},
        {0, Variant(int32_t{5}), Variant()},
        {17, Variant(int32_t{5}), Variant::Null()},
    };
    for (const Case& c : cases) {
        clsDataElement e = Element(c.type);
        Variant got = e.GetTypedValue(c.in);
        EXPECT_TRUE(got.SameAs(c.expected)) << "type " << c.type << " kind " << static_cast<int>(got.Type());
    }
    // Empty stays Empty, which keeps "no value" apart from the Null of a failed conversion.
    EXPECT_TRUE(Element(8).GetTypedValue(Variant()).IsEmpty());
    EXPECT_TRUE(Element(8).GetTypedValue(Variant(int32_t{3}), 7).SameAs(Variant(int32_t{3})))
        << "an explicit type overrides the element's";
}

TEST(DataElementInputCheck, CodesOfThePartsCases)
{
    // Two pairs with a gap: a value passes when it lies in either pair, ends included. So 10, 20
    // and 30 pass, while 15 falls between the pairs and gives 0x4000.
    clsDataElement pairs = Element(8);
    pairs.SetRange(0, Variant(0.0f), Variant(10.0f));
    pairs.SetRange(1, Variant(20.0f), Variant(30.0f));
    EXPECT_EQ(pairs.CalcParamErrorFlags(nullptr, Variant(10.0f)), 0);
    EXPECT_EQ(pairs.CalcParamErrorFlags(nullptr, Variant(20.0f)), 0);
    EXPECT_EQ(pairs.CalcParamErrorFlags(nullptr, Variant(30.0f)), 0);
    EXPECT_EQ(pairs.CalcParamErrorFlags(nullptr, Variant(15.0f)), 0x4000);
    EXPECT_EQ(pairs.CalcParamErrorFlags(nullptr, Variant(-1.0f)), 0x4000);

    clsDataElement open = Element(8);
    open.SetRange(0, Variant(), Variant(5.0f));
    EXPECT_EQ(open.CalcParamErrorFlags(nullptr, Variant(-1e30f)), 0) << "a pair with only a maximum";
    EXPECT_EQ(open.CalcParamErrorFlags(nullptr, Variant(5.5f)), 0x4000);
    clsDataElement minOnly = Element(7);
    minOnly.SetRange(0, Variant(int32_t{3}), Variant());
    EXPECT_EQ(minOnly.CalcParamErrorFlags(nullptr, Variant(int32_t{2147483647})), 0);
    EXPECT_EQ(minOnly.CalcParamErrorFlags(nullptr, Variant(int32_t{2})), 0x4000);

    clsDataElement free = Element(8);
    EXPECT_EQ(free.CalcParamErrorFlags(nullptr, Variant(3.4e38f)), 0);
    // Passed as a double because 3.5e38 is past the largest float, about 3.4028e38. The limit of
    // the type applies even though no range is set.
    EXPECT_EQ(free.CalcParamErrorFlags(nullptr, Variant(3.5e38)), 0x4000);
    EXPECT_EQ(free.CalcParamErrorFlags(nullptr, Variant("abc")), 0x2000);
    EXPECT_EQ(free.CalcParamErrorFlags(nullptr, Variant::Null()), 0x2000);

    clsDataElement text = Element(14, 8);
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("ABCDEFGH")), 0);
    // Nine characters against a length of 8 give 0x5000, which is 0x4000 and 0x1000 together.
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("ABCDEFGHI")), 0x5000);
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("äöüäöüäö")), 0) << "length counts characters";
    // For a text, a range limits the code of each character: 48 to 57 are the digits 0 to 9, so
    // "a" with code 97 fails. The result 0x6000 is 0x2000 and 0x4000 together.
    text.SetRange(0, Variant(int16_t{48}), Variant(int16_t{57}));
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("123")), 0);
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("12a")), 0x6000);
    text.SetRange(1, Variant(int16_t{0xE4}), Variant(int16_t{0xE4}));  // "ä" in the ANSI code page
    // A character has to fit only one of the pairs: "1" lies in the first, "ä" with code 228 is
    // the second.
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("1ä")), 0);
    EXPECT_EQ(text.CalcParamErrorFlags(nullptr, Variant("1€")), 0x6000);

    EXPECT_EQ(Element(1, 4).CalcParamErrorFlags(nullptr, Variant("zz")), 0) << "byte arrays are not checked";
    EXPECT_EQ(Element(0).CalcParamErrorFlags(nullptr, Variant::Null()), 0);
}

TEST(DataElementInputCheck, TypeLimits)
{
    struct Case {
        int32_t type;
        Variant value;
        int32_t expected;
    };
    // The pairs of cases sit on both sides of a limit: type 3 ends at 65535, and type 6 is a
    // signed 24-bit range that ends at 8388607 and starts at -8388608.
    const Case cases[] = {
        {2, Variant(255.5), 0x4000},  // a fraction for a whole number, whichever way it would round
        {2, Variant(254.5), 0x4000},
        {2, Variant(254.0), 0},
        {2, Variant(int32_t{-1}), 0x4000},
        {3, Variant(int32_t{65535}), 0},
        {3, Variant(int32_t{65536}), 0x4000},
        {4, Variant(int32_t{16777216}), 0x4000},
        {5, Variant(int32_t{-32769}), 0x4000},
        {6, Variant(int32_t{8388607}), 0},
        {6, Variant(int32_t{-8388609}), 0x4000},
        {7, Variant(2147483648.0), 0x4000},
        {16, Variant(4294967295.0), 0},
        {16, Variant(-1.0), 0x4000},
        {5, Variant("12"), 0},
        {5, Variant("1 2"), 0x2000},
        {11, Variant("not a date"), 0},  // dates are not checked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Element(c.type).CalcParamErrorFlags(nullptr, c.value), c.expected)
            << "type " << c.type << " kind " << static_cast<int>(c.value.Type());
    }
}

TEST(DataElementInputCheck, NotANumberAndInfinitiesAreInputErrors)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int32_t type : {8, 9}) {
        clsDataElement e = Element(type);
        // NaN compares false with any limit, so comparing alone could not place it. It gets
        // 0x2000, as a text that is no number does, while an infinity counts as out of range.
        EXPECT_EQ(e.CalcParamErrorFlags(nullptr, Variant(nan)), 0x2000);
        EXPECT_EQ(e.CalcParamErrorFlags(nullptr, Variant(std::numeric_limits<float>::quiet_NaN())), 0x2000);
        EXPECT_EQ(e.CalcParamErrorFlags(nullptr, Variant(inf)), 0x4000);
        EXPECT_EQ(e.CalcParamErrorFlags(nullptr, Variant(-std::numeric_limits<float>::infinity())), 0x4000);
    }
}

TEST(DataElementDisplay, NumbersFormatsAndLists)
{
    clsDataElement f = Element(8);
    EXPECT_EQ(f.GetDisplayValue(Variant(1.5f), nullptr), "1.5");
    // Six significant digits are shown, so the last digit is rounded away.
    EXPECT_EQ(f.GetDisplayValue(Variant(1.123456f), nullptr), "1.12346");
    EXPECT_EQ(f.GetDisplayValue(Variant(15.0f), nullptr), "15") << "no separator without a digit after it";
    EXPECT_EQ(f.GetDisplayValue(Variant(15.0f), nullptr, platform::NumberLocale::OfLcid(1031)), "15");
    EXPECT_EQ(f.GetDisplayValue(Variant(0.0f), nullptr), "0");
    f.ValueFormat = "#0.00";
    EXPECT_EQ(f.GetDisplayValue(Variant(2.0f), nullptr), "2.00");
    // Each 0 in the format is a digit that is shown in any case, so 12 is filled up to 0012.
    f.ValueFormat = "####0000";
    EXPECT_EQ(f.GetDisplayValue(Variant(12.0f), nullptr), "0012");

    clsDataElement list = Element(2, 1);
    list.ValueList("0:Off|1:On");
    EXPECT_EQ(list.GetDisplayValue(Variant(uint8_t{1}), nullptr), "On");
    EXPECT_EQ(list.GetDisplayValue(Variant(uint8_t{7}), nullptr), "");
    list.nUnit = 57;  // no table: the code stands in for its text
    EXPECT_EQ(list.GetDisplayValue(Variant(uint8_t{7}), nullptr), " [#57]");

    clsDataElement bits = Element(2, 1);
    bits.bBitEncoding = true;
    // With bit encoding the list keys are bit numbers, not values: 5 is binary 101, so bits 0 and
    // 2 are ticked. Clear bits are listed too.
    bits.ValueList("0:A|2:C");
    EXPECT_EQ(bits.GetDisplayValue(Variant(uint8_t{5}), nullptr), "[x] A, [x] C");
    EXPECT_EQ(bits.GetDisplayValue(Variant(uint8_t{0}), nullptr), "[ ] A, [ ] C");

    clsDataElement u32 = Element(16);
    u32.bBitEncoding = true;
    u32.ValueList("31:High|0:Low");
    // 2147483648 is 2 to the power 31, so only bit 31 is set. The text follows the order of the
    // list, not that of the bits.
    EXPECT_EQ(u32.GetDisplayValue(Variant(2147483648.0), nullptr), "[x] High, [ ] Low");

    clsDataElement bytes = Element(1, 2);
    bytes.ValueList("0:ignored for byte strings");
    EXPECT_EQ(bytes.GetDisplayValue(Variant::Bytes({0x0A, 0xFF}), nullptr), "0AFF");
}
