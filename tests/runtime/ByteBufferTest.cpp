/*
 * Checks how a byte buffer lays out values and moves the one position that reads and writes share.
 * Many tests write values, compare the raw bytes, set the position back to 0 and read the values
 * again; without that step a read would start behind the last written byte. The error tests check
 * that a refused call leaves length and position as they were, so the caller can go on with the
 * same buffer.
 */
#include <gtest/gtest.h>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/ByteBuffer.h"

using platform::VbError;
using runtime::ByteBuffer;
using Bytes = std::vector<uint8_t>;

TEST(ByteBuffer, IntegersAreWrittenMostSignificantByteFirst)
{
    ByteBuffer b;
    b.WriteUInt16(0x1234);
    b.WriteUInt24(0xABCDEF);
    // The value is passed as a double because 4294967295 does not fit a signed 32-bit integer.
    b.WriteUInt32(4294967295.0);
    b.WriteInt16(-2);
    b.WriteInt24(-1);
    // -16777216 is 0xFF000000 in two's complement, so a wrong byte order would show in the last
    // four bytes.
    b.WriteInt32(-16777216);
    EXPECT_EQ(b.Bytes(), (Bytes{0x12, 0x34, 0xAB, 0xCD, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF,
                                0xFF, 0xFF, 0x00, 0x00, 0x00}));
    EXPECT_EQ(b.Position(), 18);
}

TEST(ByteBuffer, ReadsBackWhatWasWritten)
{
    ByteBuffer b;
    b.WriteUInt16(65535);
    b.WriteUInt24(8388608);
    b.WriteUInt32(2147483648.0);
    b.WriteInt16(-32768);
    // -8388608 and the unsigned 8388608 above both become 80 00 00; the read method alone decides
    // whether the top bit is a sign.
    b.WriteInt24(-8388608);
    b.WriteInt32(-5);
    b.WriteSingle(3.25f);
    b.WriteByte(7);
    b.SetPosition(0);
    EXPECT_EQ(b.ReadUInt16(), 65535);
    EXPECT_EQ(b.ReadUInt24(), 8388608);
    EXPECT_EQ(b.ReadUInt32(), 2147483648.0);
    EXPECT_EQ(b.ReadInt16(), -32768);
    EXPECT_EQ(b.ReadInt24(), -8388608);
    EXPECT_EQ(b.ReadInt32(), -5);
    EXPECT_EQ(b.ReadSingle(), 3.25f);
    EXPECT_EQ(b.ReadByte(), 7);
    EXPECT_EQ(b.Position(), b.Length());
}

TEST(ByteBuffer, SingleIsIeee754BigEndian)
{
    ByteBuffer b;
    b.WriteSingle(1.0f);
    // -12.5 is -1.5625 * 2^3: sign 1, exponent 127 + 3 = 130 and fraction 0.5625 give C1 48 00 00.
    b.WriteSingle(-12.5f);
    EXPECT_EQ(b.Bytes(), (Bytes{0x3F, 0x80, 0x00, 0x00, 0xC1, 0x48, 0x00, 0x00}));
}

TEST(ByteBuffer, WritingPastTheEndFillsTheGapWithZeros)
{
    ByteBuffer b;
    // A position beyond the end is accepted; the write at 5 then leaves bytes 0 to 4 as zeros and
    // makes the length 6.
    b.SetPosition(5);
    b.WriteByte(0xAA);
    EXPECT_EQ(b.Bytes(), (Bytes{0, 0, 0, 0, 0, 0xAA}));
    EXPECT_EQ(b.Length(), 6);

    // Overwriting inside keeps the length.
    b.SetPosition(1);
    b.WriteUInt16(0x0102);
    EXPECT_EQ(b.Bytes(), (Bytes{0, 1, 2, 0, 0, 0xAA}));
}

TEST(ByteBuffer, ReadPastTheEndRaisesAndKeepsThePosition)
{
    ByteBuffer b(Bytes{1, 2, 3});
    b.SetPosition(2);
    try {
        // One byte is left at position 2 and two are needed, so the read fails as a whole.
        b.ReadUInt16();
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), platform::vbErrSubscriptOutOfRange);
        EXPECT_NE(e.Description().find("position 2"), std::string::npos) << e.Description();
    }
    EXPECT_EQ(b.Position(), 2);
    EXPECT_THROW(b.ReadBytes(2), VbError);
    EXPECT_THROW(b.ReadString(3, runtime::hscLatin1), VbError);
    // The last byte can still be read because none of the failed reads moved the position.
    EXPECT_EQ(b.ReadByte(), 3);
    EXPECT_THROW(b.ReadByte(), VbError);
}

TEST(ByteBuffer, OutOfRangeWritesRaiseAndWriteNothing)
{
    ByteBuffer b;
    EXPECT_THROW(b.WriteUInt16(70000), VbError);
    EXPECT_THROW(b.WriteUInt16(-1), VbError);
    EXPECT_THROW(b.WriteInt16(32768), VbError);
    EXPECT_THROW(b.WriteUInt24(0x1000000), VbError);
    EXPECT_THROW(b.WriteInt24(0x800000), VbError);
    EXPECT_THROW(b.WriteUInt32(-1.0), VbError);
    // 4294967296 is 2^32, one above the largest unsigned value; 32768, 0x1000000 and 0x800000
    // above are the same kind of limit.
    EXPECT_THROW(b.WriteUInt32(4294967296.0), VbError);
    EXPECT_THROW(b.SetPosition(-1), VbError);
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Position(), 0);
}

TEST(ByteBuffer, PackedAsciiOfEightCharactersIsSixBytesAndRoundTrips)
{
    ByteBuffer b;
    b.WriteString("TAG_0815", 6, runtime::hscPackedAscii);
    ASSERT_EQ(b.Length(), 6);
    // "TAG_" = 0x14 0x01 0x07 0x1F packed into 6-bit codes
    EXPECT_EQ(b.Bytes()[0], 0x50);
    // The codes 010100 000001 000111 011111 regroup into 01010000 00010001 11011111, which is 50
    // 11 DF.
    EXPECT_EQ(b.Bytes()[1], 0x11);
    EXPECT_EQ(b.Bytes()[2], 0xDF);
    b.SetPosition(0);
    EXPECT_EQ(b.ReadString(6, runtime::hscPackedAscii), "TAG_0815");
}

TEST(ByteBuffer, PackedAsciiPadsWithBlanksCutsAndUpperCases)
{
    ByteBuffer b;
    // The size counts bytes, not characters: 24 bytes hold 24 * 8 / 6 = 32 characters, so four
    // letters are followed by 28 blanks.
    b.WriteString("flow", 24, runtime::hscPackedAscii);
    EXPECT_EQ(b.Length(), 24);
    b.SetPosition(0);
    EXPECT_EQ(b.ReadString(24, runtime::hscPackedAscii), "FLOW" + std::string(28, ' '));

    ByteBuffer c;
    c.WriteString("ABCDEFGHIJ", 6, runtime::hscPackedAscii);
    c.SetPosition(0);
    EXPECT_EQ(c.ReadString(6, runtime::hscPackedAscii), "ABCDEFGH");
}

TEST(ByteBuffer, PackedAsciiRefusesCharactersOutsideItsSet)
{
    ByteBuffer b;
    b.WriteByte(1);
    // The text is refused as a whole: the valid A before the brace is not written either.
    EXPECT_THROW(b.WriteString("A{B", 3, runtime::hscPackedAscii), VbError);
    EXPECT_THROW(b.WriteString("Grüße", 6, runtime::hscPackedAscii), VbError);
    EXPECT_EQ(b.Length(), 1);
    EXPECT_EQ(b.Position(), 1);
}

TEST(ByteBuffer, OneBytePerCharacterUsesCp1252AndPadsWithBlanks)
{
    ByteBuffer b;
    b.WriteString("Maß €", 8, runtime::hscLatin1);
    // Padding counts characters, not UTF-8 bytes: five characters leave three blanks, and the euro
    // sign is the single byte 0x80.
    EXPECT_EQ(b.Bytes(), (Bytes{'M', 'a', 0xDF, ' ', 0x80, ' ', ' ', ' '}));
    b.SetPosition(0);
    EXPECT_EQ(b.ReadString(8, runtime::hscLatin1), "Maß €   ");
    EXPECT_THROW(b.WriteString("日本", 4, runtime::hscLatin1), VbError);
}

TEST(ByteBuffer, DateIsDayMonthYearSince1900)
{
    ByteBuffer b;
    b.WriteDate(platform::Variant::Date(platform::DateSerialOf(2010, 11, 17)));
    EXPECT_EQ(b.Bytes(), (Bytes{17, 11, 110}));
    b.SetPosition(0);
    const platform::Variant d = b.ReadDate();
    ASSERT_EQ(d.Type(), platform::VarType::Date);
    EXPECT_EQ(d.Get<platform::DateValue>()->serial, platform::DateSerialOf(2010, 11, 17));

    // The year is one byte counted from 1900, so 2010 gives 110, while 2300 would need 400.
    EXPECT_THROW(b.WriteDate(platform::Variant::Date(platform::DateSerialOf(2300, 1, 1))), VbError);
    EXPECT_EQ(b.Length(), 3);
}

TEST(ByteBuffer, BytesAndData)
{
    ByteBuffer b;
    // The size is exact: three bytes are padded with zeros to five, and the next call cuts three
    // bytes to two.
    b.WriteBytes(Bytes{1, 2, 3}, 5);
    b.WriteBytes(Bytes{9, 8, 7}, 2);
    b.WriteBytes(platform::Variant::Bytes({4, 5}, 1));
    EXPECT_EQ(b.Bytes(), (Bytes{1, 2, 3, 0, 0, 9, 8, 4, 5}));
    const platform::Variant data = b.Data();
    ASSERT_TRUE(data.IsByteArray());
    EXPECT_EQ(data.Get<platform::ByteArray>()->lowerBound, 0);

    ByteBuffer c;
    c.SetPosition(3);
    // New data puts the position back to 0, whatever it was before.
    c.SetData(data);
    EXPECT_EQ(c.Position(), 0);
    // A count of -1 reads everything from the position to the end.
    EXPECT_EQ(c.ReadBytes(-1), b.Bytes());
    EXPECT_THROW(c.SetData(platform::Variant("text")), VbError);
    EXPECT_EQ(c.Length(), 9);
}

TEST(ByteBuffer, UnpackHandlesAPartialGroup)
{
    const Bytes packed = runtime::PackAscii("ABCD");
    EXPECT_EQ(runtime::UnpackAscii(packed), "ABCD");
    // Two bytes are 16 bits, enough for two 6-bit codes; the four bits left over yield no
    // character.
    EXPECT_EQ(runtime::UnpackAscii(Bytes(packed.begin(), packed.begin() + 2)), "AB");
}
