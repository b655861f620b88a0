/*
 * Pins the exact bytes that ObxCoding, DeviceDate and HartCoding produce and accept for integers,
 * floats, dates, bit fields and packed text lengths. Most tests encode a value, compare the bytes
 * with a literal and decode them again, so both directions have to agree. ObxCoding puts the least
 * significant byte first, while the HartCoding doubles at the end put the most significant first.
 * Input that is too short, or a value its coding refuses, is expected to raise VbError.
 */
#include "tolvane/datamodel/ObxCoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/VbError.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/HartCoding.h"

using namespace tolvane;
using Bytes = ObxCoding::Bytes;

TEST(ObxCoding, IntegersAreLittleEndianImagesOfTheirLowestBytes)
{
    struct Case {
        uint32_t value;
        int count;
        Bytes bytes;
    };
    const Case cases[] = {
        {70000, 2, {0x70, 0x11}},  // 70000 - 65536 = 0x1170, the high byte dropped without error
        {0x1234, 2, {0x34, 0x12}},
        {0xFFFFFFFFu, 3, {0xFF, 0xFF, 0xFF}},
        {0x7FFFFF, 3, {0xFF, 0xFF, 0x7F}},
        {0x12345678, 4, {0x78, 0x56, 0x34, 0x12}},
        {static_cast<uint32_t>(-32768), 2, {0x00, 0x80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObxCoding::EncodeLittleEndian(c.value, c.count), c.bytes) << c.value;
        // The shift builds a mask of the bytes kept: for a count of 2 it is 0xFFFF, so 70000 reads
        // back as 4464. The count must be 1 to 4, since 0 would shift by 32 bits, which is
        // undefined.
        EXPECT_EQ(ObxCoding::DecodeUnsigned(c.bytes, c.count), c.value & (0xFFFFFFFFu >> (32 - 8 * c.count)));
    }
}

TEST(ObxCoding, SignedReadersExtendTheSign)
{
    const Bytes ffffff{0xFF, 0xFF, 0xFF};
    const Bytes max24{0xFF, 0xFF, 0x7F};
    // The top bit of the third byte is the sign, so 0x800000 reads as -8388608 and not as 8388608.
    const Bytes min24{0x00, 0x00, 0x80};
    EXPECT_EQ(ObxCoding::DecodeInt24(ffffff), -1);
    EXPECT_EQ(ObxCoding::DecodeInt24(max24), 8388607);
    EXPECT_EQ(ObxCoding::DecodeInt24(min24), -8388608);
    EXPECT_EQ(ObxCoding::DecodeInt16(Bytes{0xFF, 0xFF}), -1);
    EXPECT_EQ(ObxCoding::DecodeInt16(Bytes{0x00, 0x80}), -32768);
    EXPECT_EQ(ObxCoding::DecodeInt32(Bytes{0xFE, 0xFF, 0xFF, 0xFF}), -2);
}

TEST(ObxCoding, UnsignedThirtyTwoBitsUseTheWholeRange)
{
    // Type 16 values above 2147483647 are sent as their two's complement.
    EXPECT_EQ(ObxCoding::EncodeUInt32(static_cast<int32_t>(4294967295.0 - 4294967296.0)),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // The subtraction comes before the cast because converting a double outside the int32_t range
    // is undefined; here it gives -2147483648, which fits.
    EXPECT_EQ(ObxCoding::EncodeUInt32(static_cast<int32_t>(2147483648.0 - 4294967296.0)),
              (Bytes{0x00, 0x00, 0x00, 0x80}));
    EXPECT_EQ(ObxCoding::DecodeUInt32(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), 4294967295.0);
    EXPECT_EQ(ObxCoding::DecodeUInt32(Bytes{0x00, 0x00, 0x00, 0x80}), 2147483648.0);
    EXPECT_EQ(ObxCoding::DecodeUInt32(Bytes{0x01, 0x00, 0x00, 0x00}), 1.0);
}

TEST(ObxCoding, FloatsAreIeeeImagesLeastSignificantFirst)
{
    EXPECT_EQ(ObxCoding::EncodeSingle(1.0f), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(ObxCoding::EncodeDouble(1.0), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(ObxCoding::DecodeSingle(Bytes{0x00, 0x00, 0x48, 0x41}), 12.5f);
    // Exact equality is right here, since coding only moves the bits of the double and rounds
    // nothing.
    EXPECT_EQ(ObxCoding::DecodeDouble(ObxCoding::EncodeDouble(-1234.5678)), -1234.5678);
}

TEST(ObxCoding, DatesWithNoDateMarker)
{
    struct Case {
        double serial;
        Bytes bytes;
    };
    // The bytes are day, month and year minus 1900, so 2024 is stored as 124. Serial 0 has no such
    // form and is written as three bytes of 250.
    const Case encode[] = {
        {0.0, {250, 250, 250}},  // the empty date: read back as none
        {ObxCoding::DateSerial(1900, 1, 1), {1, 1, 0}},
        {ObxCoding::DateSerial(2155, 12, 31), {31, 12, 255}},
        {ObxCoding::DateSerial(2024, 2, 29) + 0.75, {29, 2, 124}},  // the time is dropped
    };
    for (const auto& c : encode) {
        EXPECT_EQ(ObxCoding::EncodeDate(c.serial), c.bytes) << c.serial;
        const platform::Variant back = DeviceDate::FromBytes(ObxCoding::EncodeDate(c.serial), true);
        ASSERT_NE(back.Get<platform::DateValue>(), nullptr) << c.serial;
        // The decoded serial is a whole day, so the 0.75 added to 29 February 2024 is gone.
        EXPECT_EQ(back.Get<platform::DateValue>()->serial, std::floor(c.serial)) << c.serial;
    }
    // A year one byte since 1900 cannot hold is refused, never written as another year.
    for (const double serial : {ObxCoding::DateSerial(2156, 1, 1), ObxCoding::DateSerial(2300, 1, 1),
                                ObxCoding::DateSerial(1899, 12, 31), -1.5, 1.0 - 700})
        EXPECT_THROW(ObxCoding::EncodeDate(serial), platform::VbError) << serial;
}

TEST(ObxCoding, DateSerialCarriesLikeVb)
{
    EXPECT_EQ(ObxCoding::DateSerial(1899, 12, 30), 0.0);
    EXPECT_EQ(ObxCoding::DateSerial(2000, 1, 1), 36526.0);
    EXPECT_EQ(ObxCoding::DateSerial(2000, 0, 1), ObxCoding::DateSerial(1999, 12, 1));
    EXPECT_EQ(ObxCoding::DateSerial(2000, 13, 1), ObxCoding::DateSerial(2001, 1, 1));
    // Month 0 is December of the year before, so month -12 lies twelve months earlier still, in
    // December 1998.
    EXPECT_EQ(ObxCoding::DateSerial(2000, -12, 1), ObxCoding::DateSerial(1998, 12, 1));
    // Day 0 is the last day of the month before, the 29th here because 2000 is a leap year.
    EXPECT_EQ(ObxCoding::DateSerial(2000, 3, 0), ObxCoding::DateSerial(2000, 2, 29));
}

TEST(ObxCoding, BitFieldsShareOneByte)
{
    // Masks 0x0F and 0xF0 with values 5 and 3 give 0x35 in either order.
    uint8_t low = ObxCoding::ShiftIntoMask(5, 0x0F);
    uint8_t high = ObxCoding::ShiftIntoMask(3, 0xF0);
    // With nullptr there is no earlier byte, and the bits outside the mask are 0. Passing the
    // first result to the next merge keeps its bits: 0x05 and 0x30 make 0x35.
    uint8_t first = ObxCoding::MergeBitField(low, 0x0F, nullptr);
    EXPECT_EQ(ObxCoding::MergeBitField(high, 0xF0, &first), 0x35);
    first = ObxCoding::MergeBitField(high, 0xF0, nullptr);
    EXPECT_EQ(ObxCoding::MergeBitField(low, 0x0F, &first), 0x35);

    EXPECT_EQ(ObxCoding::ExtractBitField(0x35, 0x0F), 5);
    EXPECT_EQ(ObxCoding::ExtractBitField(0x35, 0xF0), 3);
    EXPECT_EQ(ObxCoding::ExtractBitField(0x35, 0xFF), 0x35);
    // 0x35 & 0x0C is 0x04, which moves down two places to give 1.
    EXPECT_EQ(ObxCoding::ExtractBitField(0x35, 0x0C), 1);
}

TEST(ObxCoding, BitFieldEdges)
{
    // 4 into mask 0x0C is 16: fits a byte but not the field, so its bits read 0.
    EXPECT_EQ(ObxCoding::ShiftIntoMask(4, 0x0C), 16);
    EXPECT_EQ(ObxCoding::MergeBitField(16, 0x0C, nullptr), 0);
    try {
        // 64 shifted by two is 256, one more than a byte holds. Overflow is judged against the
        // byte and not the mask, which is why 4 passed above.
        ObxCoding::ShiftIntoMask(64, 0x0C);
        FAIL() << "64 shifted by two leaves the byte";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.Number(), platform::vbErrOverflow);
    }
    // A mask of 0 neither loops nor takes any bit.
    EXPECT_EQ(ObxCoding::ShiftIntoMask(7, 0), 7);
    const uint8_t old = 0xA5;
    // A mask of 0 owns no bits, so the old byte comes back unchanged, or 0 when there is none.
    EXPECT_EQ(ObxCoding::MergeBitField(7, 0, &old), 0xA5);
    EXPECT_EQ(ObxCoding::MergeBitField(7, 0, nullptr), 0);
    EXPECT_EQ(ObxCoding::ExtractBitField(0xFF, 0), 0);
    // A mask of 255 writes the value as it is.
    EXPECT_EQ(ObxCoding::MergeBitField(0x81, 0xFF, &old), 0x81);
}

TEST(ObxCoding, PackedTextsTakeThreeQuartersRoundedHalfEven)
{
    // Lengths 10 and 6 show the rounding: 7.5 goes up to 8, but 4.5 goes down to 4. Rounding
    // halves up would give 5 for the latter.
    const std::pair<int32_t, int32_t> cases[] = {{8, 6}, {32, 24}, {10, 8}, {6, 4}, {7, 5}, {2, 2}, {0, 0}};
    for (auto [length, bytes] : cases) EXPECT_EQ(ObxCoding::PackedByteCount(length), bytes) << length;
}

TEST(ObxCoding, ShortInputIsAnErrorNotAReadPastTheEnd)
{
    const Bytes two{1, 2};
    EXPECT_THROW(ObxCoding::DecodeUnsigned(two, 3), platform::VbError);
    EXPECT_THROW(ObxCoding::DecodeSingle(two), platform::VbError);
    EXPECT_THROW(DeviceDate::FromBytes(two, true), platform::VbError);
    EXPECT_THROW(HartCoding::BigEndianToDouble(two), platform::VbError);
}

TEST(HartCoding, DoubleToBigEndianAndBack)
{
    using A = std::array<uint8_t, 8>;
    EXPECT_EQ(HartCoding::DoubleToBigEndian(1.0), (A{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(HartCoding::DoubleToBigEndian(-2.0), (A{0xC0, 0, 0, 0, 0, 0, 0, 0}));
    // 0.1 has no exact binary form, and the final 0x9A is where its repeating 0x99 pattern is
    // rounded up.
    EXPECT_EQ(HartCoding::DoubleToBigEndian(0.1), (A{0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}));
    for (double v : {0.0, 1.0, -1e300, 3.141592653589793, std::numeric_limits<double>::denorm_min()}) {
        auto b = HartCoding::DoubleToBigEndian(v);
        EXPECT_EQ(HartCoding::BigEndianToDouble(b), v);
    }
    auto nan = HartCoding::DoubleToBigEndian(std::numeric_limits<double>::quiet_NaN());
    // NaN is unequal even to itself, so it cannot join the EXPECT_EQ loop above.
    EXPECT_TRUE(std::isnan(HartCoding::BigEndianToDouble(nan)));
}
