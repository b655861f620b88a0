/*
 * Checks how HartCoding turns element values into request bytes and response bytes back into
 * values, in the object coding (OBX, command 128) and in the plain HART coding. A test builds an
 * element with its type, length, commands and byte positions, then encodes its TransientValue or
 * decodes a response into DeviceValue and, in most cases, TransientValue as well. The
 * transaction's command number must match the element's, or the element is passed over. A second
 * fixture adds unit elements for conversion, and the last tests check that CalcParamErrorFlags
 * refuses values that the coding would change.
 */
#include "tolvane/datamodel/HartCoding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HartTestElements.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/ByteBuffer.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/ObxCoding.h"

using namespace tolvane;
using platform::Variant;
using tolvane::testing::MakeElement;
using tolvane::testing::MakeObxMember;
using Bytes = std::vector<uint8_t>;

namespace {

// The read and write numbers differ, so a transaction built for the wrong direction would not
// match the element and would leave it untouched.
constexpr int16_t kHartWrite = 35;
constexpr int16_t kHartRead = 15;

// Gives the tests an environment and two helpers that run one element through a transaction of its
// own command.
class HartCodingTest : public ::testing::Test {
protected:
    runtime::HartUnitTable units;
    // Starts without a parameter collection and without a unit collection, so values pass
    // unconverted until HartCodingUnitsTest fills these in.
    HartEnvironment env{nullptr, &units, nullptr, {}, {}};

    // The request bytes of a write of the element alone (buffer starting empty).
    Bytes EncodeWrite(clsDataElement& e, runtime::ByteBuffer* shared = nullptr)
    {
        runtime::TransactionRequest t;
        // Taken from the element itself, since an element only takes part in a transaction with
        // its own command number.
        t.SetCommandNumber(e.HARTParamWriteCommand);
        runtime::ByteBuffer own;
        // With a shared buffer several elements write into one request, and the returned bytes
        // then include what earlier calls left there.
        runtime::ByteBuffer& b = shared ? *shared : own;
        EXPECT_TRUE(HartCoding::EncodeElement(env, b, t, e, true));
        return b.Bytes();
    }
    // Runs a response through the element and returns the decoder's verdict. The flag picks both
    // the command number and the direction, and the two have to agree.
    bool Decode(clsDataElement& e, const Bytes& response, bool bWrite = false)
    {
        runtime::TransactionRequest t;
        t.SetCommandNumber(bWrite ? e.HARTParamWriteCommand : e.HARTParamReadCommand);
        runtime::ByteBuffer b(response);
        return HartCoding::DecodeElement(env, b, t, e, bWrite);
    }
};

// Both codings of one element: OBX writes on command 128, the other coding on a HART command.
std::shared_ptr<clsDataElement> Coded(int32_t type, int32_t length, bool obx, const Variant& value)
{
    auto e = MakeElement("e", type, length);
    e->HARTParamWriteCommand = obx ? 128 : kHartWrite;
    e->HARTParamReadCommand = obx ? 128 : kHartRead;
    // Value positions are set for the write request and the read response only. A test that
    // decodes a write response has to set WriteResponsePosition itself.
    e->WriteRequestPosition = 0;
    e->ReadResponsePosition = 0;
    e->TransientValue = value;
    return e;
}

// Writes a value as text together with its variant type, so that comparing two such texts also
// catches a right number in the wrong type, for example a byte 90 against an integer 90. Byte
// arrays are listed as decimal bytes without a type.
std::string Shown(const Variant& v)
{
    if (auto bytes = v.Get<platform::ByteArray>()) {
        std::string s;
        for (uint8_t b : bytes->data) s += std::to_string(b) + " ";
        return s;
    }
    return platform::CStr(v) + " (type " + std::to_string(static_cast<int>(v.Type())) + ")";
}

}  // namespace

TEST_F(HartCodingTest, EveryValueTypeInBothCodings)
{
    // A leap day shows that day, month and year are coded separately: 29 February 2024 travels as
    // 29, 2, 124, the year counted from 1900.
    const double leapDay = ObxCoding::DateSerial(2024, 2, 29);
    struct Case {
        int32_t type, length;
        bool packed;
        Variant value;
        Bytes obx, hart;
        Variant back;  // the device value read back from either coding
    };
    // Numbers of several bytes go low byte first in OBX and high byte first in HART, so 0x1234 is
    // 34 12 or 12 34. Byte strings, dates and texts have the same order in both. Packed text puts
    // four characters into three bytes, six bits each: A, B, C, D are 1, 2, 3, 4 and become 04 20
    // C4. The value read back has the type of the coding, not of the input: a 4-byte integer 0x5A
    // returns as a byte, and unsigned 32-bit numbers return as doubles.
    const Case cases[] = {
        {1, 3, true, Variant::Bytes({1, 2, 0xFF}), {1, 2, 0xFF}, {1, 2, 0xFF}, Variant::Bytes({1, 2, 0xFF})},
        {2, 1, true, Variant(int32_t{0x5A}), {0x5A}, {0x5A}, Variant(uint8_t{0x5A})},
        {3, 2, true, Variant(int32_t{0x1234}), {0x34, 0x12}, {0x12, 0x34}, Variant(int32_t{0x1234})},
        {3, 2, true, Variant(int32_t{65535}), {0xFF, 0xFF}, {0xFF, 0xFF}, Variant(int32_t{65535})},
        {4,
         3,
         true,
         Variant(int32_t{0x123456}),
         {0x56, 0x34, 0x12},
         {0x12, 0x34, 0x56},
         Variant(int32_t{0x123456})},
        {5, 2, true, Variant(int32_t{-2}), {0xFE, 0xFF}, {0xFF, 0xFE}, Variant(int16_t{-2})},
        {6, 3, true, Variant(int32_t{-2}), {0xFE, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFE}, Variant(int32_t{-2})},
        {7,
         4,
         true,
         Variant(int32_t{0x12345678}),
         {0x78, 0x56, 0x34, 0x12},
         {0x12, 0x34, 0x56, 0x78},
         Variant(int32_t{0x12345678})},
        {8, 4, true, Variant(12.5), {0, 0, 0x48, 0x41}, {0x41, 0x48, 0, 0}, Variant(12.5f)},
        {9,
         8,
         true,
         Variant(1.0),
         {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
         Variant(1.0)},
        {10, 1, true, Variant(true), {0xFF}, {0xFF}, Variant(true)},
        {10, 1, true, Variant(false), {0x00}, {0x00}, Variant(false)},
        {11, 3, true, Variant::Date(leapDay), {29, 2, 124}, {29, 2, 124}, Variant::Date(leapDay)},
        {14,
         8,
         true,
         Variant("ABCDEFGH"),
         {0x04, 0x20, 0xC4, 0x14, 0x61, 0xC8},
         {0x04, 0x20, 0xC4, 0x14, 0x61, 0xC8},
         Variant("ABCDEFGH")},
        {14, 4, false, Variant("Ab"), {'A', 'b', ' ', ' '}, {'A', 'b', ' ', ' '}, Variant("Ab")},
        {16,
         4,
         true,
         Variant(4294967295.0),
         {0xFF, 0xFF, 0xFF, 0xFF},
         {0xFF, 0xFF, 0xFF, 0xFF},
         Variant(4294967295.0)},
        {16,
         4,
         true,
         Variant(2147483648.0),
         {0x00, 0x00, 0x00, 0x80},
         {0x80, 0x00, 0x00, 0x00},
         Variant(2147483648.0)},
    };
    for (const auto& c : cases) {
        for (bool obx : {true, false}) {
            SCOPED_TRACE("type " + std::to_string(c.type) + (obx ? " OBX" : " HART") + " value " +
                         Shown(c.value));
            auto e = Coded(c.type, c.length, obx, c.value);
            e->bPackedCoding = c.packed;
            const Bytes& expected = obx ? c.obx : c.hart;
            EXPECT_EQ(EncodeWrite(*e), expected);

            // A second element with an Empty value, so whatever it holds after decoding can only
            // come from the bytes.
            auto r = Coded(c.type, c.length, obx, Variant());
            r->bPackedCoding = c.packed;
            EXPECT_TRUE(Decode(*r, expected));
            EXPECT_EQ(Shown(r->DeviceValue), Shown(c.back));
            // A read response fills the transient value too, as long as the element is not flagged
            // OnlineValueTaken.
            EXPECT_EQ(Shown(r->TransientValue), Shown(c.back));
        }
    }
}

TEST_F(HartCodingTest, TypesWithoutCodingWriteAndReadNothing)
{
    // For these types both directions report failure by returning false; they do not throw.
    for (int32_t type : {12, 13, 15, 17}) {
        auto e = Coded(type, 8, true, Variant(1.0));
        runtime::TransactionRequest t;
        t.SetCommandNumber(128);
        runtime::ByteBuffer b;
        EXPECT_FALSE(HartCoding::EncodeElement(env, b, t, *e, true)) << type;
        EXPECT_EQ(b.Length(), 0);
        // Preset to show that decoding a type without coding clears the device value. A response
        // that is too short behaves differently and keeps it, see
        // ShortResponseFailsAndLeavesTheValues.
        e->DeviceValue = Variant(5.0);
        EXPECT_FALSE(Decode(*e, Bytes(8, 1))) << type;
        EXPECT_TRUE(e->DeviceValue.IsEmpty());
    }
}

TEST_F(HartCodingTest, ObxUnsignedSixteenBitsDropTheHighBytes)
{
    // 70000 is 0x11170; the low 16 bits are 0x1170, sent low byte first as 70 11.
    auto obx = Coded(3, 2, true, Variant(int32_t{70000}));
    EXPECT_EQ(EncodeWrite(*obx), (Bytes{0x70, 0x11}));
    // The HART coding checks the range instead.
    auto hart = Coded(3, 2, false, Variant(int32_t{70000}));
    runtime::TransactionRequest t;
    t.SetCommandNumber(kHartWrite);
    runtime::ByteBuffer b;
    EXPECT_THROW(HartCoding::EncodeElement(env, b, t, *hart, true), platform::VbError);
}

TEST_F(HartCodingTest, SignedTwentyFourBitsReadWithSign)
{
    auto e = Coded(6, 3, true, Variant());
    // The top bit of the last byte is the sign: FF FF FF is -1, while FF FF 7F is 0x7FFFFF, the
    // largest positive value, 8388607.
    EXPECT_TRUE(Decode(*e, {0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(platform::CLng(e->DeviceValue), -1);
    EXPECT_TRUE(Decode(*e, {0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(platform::CLng(e->DeviceValue), 8388607);
}

// The no-date marker reads as the empty date and is written for it; bytes of no calendar day (250 0 250
// among them) are the device's own, read as their text and written back as they came, in either coding.
TEST_F(HartCodingTest, ObxDatesUseTheNoDateMarker)
{
    // Serial 0 is the empty date, for which the object coding sends the marker 250 250 250.
    auto empty = Coded(11, 3, true, Variant::Date(0.0));
    EXPECT_EQ(EncodeWrite(*empty), (Bytes{250, 250, 250}));
    auto e = Coded(11, 3, true, Variant());
    EXPECT_TRUE(Decode(*e, {250, 250, 250}));
    EXPECT_EQ(e->DeviceValue.Get<platform::DateValue>()->serial, 0.0);
    for (const bool obx : {true, false}) {
        SCOPED_TRACE(obx ? "object coding" : "HART coding");
        // Each entry fails as a calendar day in its own way, such as 31 February 2025 for 31, 2,
        // 125 or day and month 0.
        std::vector<Bytes> own{{250, 0, 250}, {31, 2, 125}, {0, 0, 0}, {255, 255, 255}};
        if (!obx) own.push_back({250, 250, 250});  // no marker in this coding
        for (const Bytes& bytes : own) {
            auto date = Coded(11, 3, obx, Variant());
            EXPECT_TRUE(Decode(*date, bytes));
            EXPECT_TRUE(date->DeviceValue.SameAs(Variant(DeviceDate::RawText(bytes))))
                << Shown(date->DeviceValue);
            date->TransientValue = date->DeviceValue;
            // The text form has to lead back to the same three bytes, so that writing a value that
            // was only read does not alter the device.
            EXPECT_EQ(EncodeWrite(*date), bytes);
        }
    }
}

TEST_F(HartCodingTest, BitFieldsOfOneByteMergeInEitherOrder)
{
    // The value is shifted to the lowest bit of its mask: 5 under 0x0F is 0x05, and 3 under 0xF0
    // is 0x30.
    auto low = Coded(2, 1, true, Variant(int32_t{5}));
    low->AccessMask = 0x0F;
    auto high = Coded(2, 1, true, Variant(int32_t{3}));
    high->AccessMask = 0xF0;
    for (bool lowFirst : {true, false}) {
        // Both fields share one byte position, so the second write must merge into the byte
        // already in the buffer. Replacing it would lose the first field, and the result has to be
        // 0x35 in either order.
        runtime::ByteBuffer shared;
        EncodeWrite(lowFirst ? *low : *high, &shared);
        EXPECT_EQ(EncodeWrite(lowFirst ? *high : *low, &shared), (Bytes{0x35}));
    }
    // Decoding the same byte gives each element only the bits under its mask, shifted down again.
    EXPECT_TRUE(Decode(*low, {0x35}));
    EXPECT_TRUE(Decode(*high, {0x35}));
    EXPECT_EQ(platform::CLng(low->DeviceValue), 5);
    EXPECT_EQ(platform::CLng(high->DeviceValue), 3);
}

TEST_F(HartCodingTest, BitFieldOverflowAndEmptyMask)
{
    auto e = Coded(2, 1, true, Variant(int32_t{4}));
    // The mask's lowest bit is 4, so a value is multiplied by 4 before it is masked: 4 becomes 16,
    // which has no bit inside 0x0C and leaves 0.
    e->AccessMask = 0x0C;
    EXPECT_EQ(EncodeWrite(*e), (Bytes{0x00}));  // 16 does not fit the field's two bits
    e->TransientValue = Variant(int32_t{64});
    runtime::TransactionRequest t;
    t.SetCommandNumber(128);
    runtime::ByteBuffer b;
    // Uses try and catch because the error number matters, not only the exception type: 64 * 4 is
    // 256, which has to end as an overflow.
    try {
        HartCoding::EncodeElement(env, b, t, *e, true);
        FAIL() << "256 does not fit a byte";
    } catch (const platform::VbError& err) {
        EXPECT_EQ(err.Number(), platform::vbErrOverflow);
    }
    // A mask of 0 owns no bit: it neither loops nor changes the byte.
    e->AccessMask = 0;
    e->TransientValue = Variant(int32_t{7});
    EXPECT_EQ(EncodeWrite(*e), (Bytes{0x00}));
    // Reading through an empty mask yields 0 even from a byte with every bit set.
    EXPECT_TRUE(Decode(*e, {0xFF}));
    EXPECT_EQ(platform::CLng(e->DeviceValue), 0);
}

TEST_F(HartCodingTest, TagAndDescriptionArePaddedWithBlanks)
{
    auto tag = Coded(14, 8, true, Variant("ABC"));
    tag->Name = "p14004_32_hart_tag/p14004_32_hart_tag";
    // Unpacked, so each character takes one byte and the padding blanks are visible in the
    // request.
    tag->bPackedCoding = false;
    EXPECT_EQ(EncodeWrite(*tag), (Bytes{'A', 'B', 'C', ' ', ' ', ' ', ' ', ' '}));
    auto description = Coded(14, 16, false, Variant("x"));
    description->Name = "p14006_32_hart_description/p14006_32_hart_description";
    description->bPackedCoding = false;
    EXPECT_EQ(EncodeWrite(*description),
              Bytes({'x', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    auto packed = Coded(14, 32, false, Variant("MESSAGE"));
    // The text is padded to the full length before packing: 32 characters of 6 bits are 192 bits
    // or 24 bytes, although the text itself has 7 characters.
    EXPECT_EQ(EncodeWrite(*packed).size(), 24u);
}

// Texts lose their trailing blanks; the HART coding pads with NULs and loses them too. A text with a
// character left that no document carries is held as the text of its bytes, and written back as them.
TEST_F(HartCodingTest, TextsLoseTrailingBlanksAndInHartCodingTheirNuls)
{
    auto obx = Coded(14, 6, true, Variant());
    obx->bPackedCoding = false;
    // In the object coding the NULs are kept as characters, and since no document can carry them
    // the value becomes the hex text of all six bytes. The blanks stand before the NULs, so they
    // are not trailing and remain part of it.
    EXPECT_TRUE(Decode(*obx, {'A', 'B', ' ', ' ', 0, 0}));
    EXPECT_EQ(platform::CStr(obx->DeviceValue), "0x414220200000");
    obx->TransientValue = obx->DeviceValue;
    EXPECT_EQ(EncodeWrite(*obx), (Bytes{'A', 'B', ' ', ' ', 0, 0}));
    auto hart = Coded(14, 6, false, Variant());
    hart->bPackedCoding = false;
    EXPECT_TRUE(Decode(*hart, {'A', 'B', ' ', ' ', 0, 0}));
    EXPECT_EQ(platform::CStr(hart->DeviceValue), "AB  ");  // blanks before the NULs stay
    // A NUL inside the text is dropped as well, and here the blanks are at the very end and go.
    // Together with the case before, this matches blanks being trimmed first and NULs removed
    // afterwards.
    EXPECT_TRUE(Decode(*hart, {'A', 'B', 0, 'C', ' ', ' '}));
    EXPECT_EQ(platform::CStr(hart->DeviceValue), "ABC");
    // Removing the NULs still leaves the tab, so the value falls back to the hex text. That text
    // covers all six bytes, NULs included, which is what allows the exact write below.
    EXPECT_TRUE(Decode(*hart, {'A', 0x09, 'C', 0, 0, 0}));
    EXPECT_EQ(platform::CStr(hart->DeviceValue), "0x410943000000");
    hart->TransientValue = hart->DeviceValue;
    EXPECT_EQ(EncodeWrite(*hart), (Bytes{'A', 0x09, 'C', 0, 0, 0}));
}

TEST_F(HartCodingTest, ReadRequestsCarryOnlyTheIndex)
{
    auto e = MakeElement("e", 8, 4);
    e->HARTParamReadCommand = 33;
    // Only the byte at position 1 is set; the gap before it is filled with 0. The value 1.5 must
    // not show up in a read request.
    e->ReadIndexRequestPosition = 1;
    e->nParamIndex = 7;
    e->TransientValue = Variant(1.5);
    runtime::TransactionRequest t;
    t.SetCommandNumber(33);
    runtime::ByteBuffer b;
    EXPECT_TRUE(HartCoding::EncodeElement(env, b, t, *e, false));
    EXPECT_EQ(b.Bytes(), (Bytes{0, 7}));

    // No index is set here: the two request bytes are the 1279 from the element's name, 0x04FF
    // with the high byte first.
    auto module = MakeElement("UC171_1279", 1, 16);
    module->HARTParamReadCommand = 171;
    module->ReadIndexRequestPosition = 0;
    t.SetCommandNumber(171);
    runtime::ByteBuffer m;
    EXPECT_TRUE(HartCoding::EncodeElement(env, m, t, *module, false));
    EXPECT_EQ(m.Bytes(), (Bytes{0x04, 0xFF}));

    // An element that is not valid, or another command, contributes nothing.
    e->Validity(false);
    // The command is set back to the one the element reads with, so that its missing validity is
    // the only reason for it to stay out. The call still returns true, because contributing
    // nothing is not a failure.
    t.SetCommandNumber(33);
    runtime::ByteBuffer none;
    EXPECT_TRUE(HartCoding::EncodeElement(env, none, t, *e, false));
    EXPECT_EQ(none.Length(), 0);
}

TEST_F(HartCodingTest, WriteRequestsPlaceIndexUnitAndValue)
{
    auto e = Coded(8, 4, false, Variant(1.0));
    // Index, unit and value each have their own position, and the expected bytes follow them: 3 at
    // 0, 32 at 1 and the float 1.0 from 2 on, high byte first.
    e->WriteIndexRequestPosition = 0;
    e->WriteUnitRequestPosition = 1;
    e->WriteRequestPosition = 2;
    e->nParamIndex = 3;
    e->nUnit = 32;
    EXPECT_EQ(EncodeWrite(*e), (Bytes{3, 32, 0x3F, 0x80, 0, 0}));
}

TEST_F(HartCodingTest, ScalingFactorAppliesBetweenValueAndDevice)
{
    auto e = Coded(3, 2, true, Variant(12.5));
    // Writing divides by the factor and reading multiplies by it: 12.5 / 0.5 is sent as 25, and 25
    // * 0.5 is 12.5 again.
    e->ScalingFactor = 0.5f;
    EXPECT_EQ(EncodeWrite(*e), (Bytes{25, 0}));
    // The element now holds a float while the device still sends an unsigned 16-bit number. With
    // the integer type as value type the fraction of 12.5 could not be held.
    e->ValueType = 8;
    e->ValueTypeInDevice = 3;
    EXPECT_TRUE(Decode(*e, {25, 0}));
    EXPECT_EQ(platform::CDbl(e->DeviceValue), 12.5);
}

TEST_F(HartCodingTest, ObxWriteResponseKeepsTheWrittenValueBehindTheHeader)
{
    // The four elements lie one behind the other in a single response: header at bytes 0 to 4,
    // value at 5, scaled at 9 and flag at 11.
    auto header = MakeObxMember("o/header", 1, 5, 0);
    header->TransientValue = Variant::Bytes({0x36, 0xB4, 0x21, 0xC1, 0x04});
    auto member = MakeObxMember("o/value", 8, 4, 5);
    member->TransientValue = Variant(12.5f);
    auto scaled = MakeObxMember("o/scaled", 3, 2, 9);
    scaled->ScalingFactor = 0.1f;
    scaled->TransientValue = Variant(int32_t{10});
    auto flag = MakeObxMember("o/flag", 10, 1, 11);
    flag->TransientValue = Variant(false);
    // The bytes differ from what was written, so the test can tell which source is used: the value
    // field holds 1.0 instead of 12.5, the scaled field 65535 instead of 10, and the flag is set
    // instead of clear.
    const Bytes response{0x36, 0xB4, 0x21, 0x01, 0x07, 0, 0, 0x80, 0x3F, 0xFF, 0xFF, 0xFF};
    for (auto* e : {header.get(), member.get(), scaled.get(), flag.get()})
        EXPECT_TRUE(Decode(*e, response, true));
    // The header is taken from the response, its last two bytes now 01 07 instead of the C1 04
    // that was sent.
    EXPECT_EQ(header->DeviceValue.Get<platform::ByteArray>()->data, (Bytes{0x36, 0xB4, 0x21, 0x01, 0x07}));
    EXPECT_EQ(platform::CDbl(member->TransientValue), 12.5);
    EXPECT_EQ(platform::CDbl(member->DeviceValue), 12.5);
    // The written value is not scaled a second time.
    EXPECT_EQ(platform::CLng(scaled->TransientValue), 10);
    // A flag byte is read from the response even after a write.
    EXPECT_TRUE(platform::CBool(flag->TransientValue));
}

TEST_F(HartCodingTest, OnlineValueTakenKeepsTheTransientValueOfAReadResponse)
{
    auto e = Coded(3, 2, true, Variant(int32_t{1}));
    // The flag protects the transient value alone: the device value still follows the response,
    // and the persistent value is cleared.
    e->SetStatusFlag(StatusBits::OnlineValueTaken);
    e->PersistentValue = Variant(int32_t{9});
    EXPECT_TRUE(Decode(*e, {2, 0}));
    EXPECT_EQ(platform::CLng(e->DeviceValue), 2);
    EXPECT_EQ(platform::CLng(e->TransientValue), 1);
    EXPECT_TRUE(e->PersistentValue.IsEmpty());

    bool upload = true;
    // The callback captures the variable by reference, so changing it below changes what the
    // decoder is told. While an upload runs, the response replaces the transient value in spite of
    // the flag.
    env.UploadRunning = [&] { return upload; };
    EXPECT_TRUE(Decode(*e, {3, 0}));
    EXPECT_EQ(platform::CLng(e->TransientValue), 3);
    // Switched off first, so that the next decode shows the effect of the write response and not
    // of the upload.
    upload = false;
    // Needed because Coded leaves the position for write responses unset.
    e->WriteResponsePosition = 0;
    EXPECT_TRUE(Decode(*e, {4, 0}, true));  // a write response always takes it
    EXPECT_EQ(platform::CLng(e->TransientValue), 4);
}

TEST_F(HartCodingTest, UnitBytesOfTheResponse)
{
    auto e = Coded(8, 4, false, Variant());
    e->ReadUnitResponsePosition = 0;
    e->ReadResponsePosition = 1;
    e->nUnit = 32;
    // The unit byte comes first and the float behind it, as the two positions above say.
    EXPECT_TRUE(Decode(*e, {0, 0x3F, 0x80, 0, 0}));
    EXPECT_EQ(e->nUnit, 32);  // a unit byte of 0 leaves the unit
    EXPECT_TRUE(Decode(*e, {33, 0x3F, 0x80, 0, 0}));
    EXPECT_EQ(e->nUnit, 33);
}

TEST_F(HartCodingTest, ShortResponseFailsAndLeavesTheValues)
{
    auto e = Coded(7, 4, true, Variant(int32_t{5}));
    e->DeviceValue = Variant(int32_t{6});
    e->ReadResponsePosition = 2;
    // Four bytes from position 2 need a response of 6 bytes, and only 5 are there. The length has
    // to be checked before anything is stored, or the element would be left half updated.
    EXPECT_FALSE(Decode(*e, {1, 2, 3, 4, 5}));
    EXPECT_EQ(platform::CLng(e->TransientValue), 5);
    EXPECT_EQ(platform::CLng(e->DeviceValue), 6);
}

TEST_F(HartCodingTest, OnlyTheTransactionsElementsTakePart)
{
    auto e = Coded(3, 2, true, Variant(int32_t{1}));
    runtime::TransactionRequest t;
    // The element belongs to command 128. With 129 both directions return true and do nothing, so
    // true means "no error" and not "took part". This lets a caller pass elements of other
    // commands without treating them as failures.
    t.SetCommandNumber(129);
    runtime::ByteBuffer b;
    EXPECT_TRUE(HartCoding::EncodeElement(env, b, t, *e, true));
    EXPECT_EQ(b.Length(), 0);
    runtime::ByteBuffer r(Bytes{9, 9});
    EXPECT_TRUE(HartCoding::DecodeElement(env, r, t, *e, false));
    EXPECT_TRUE(e->DeviceValue.IsEmpty());
}

TEST_F(HartCodingTest, ResponseBytesNeededFollowsTheDecodedPositions)
{
    auto member = MakeObxMember("o/v", 9, 8, 5);
    // The value starts at byte 5 and is 8 bytes long, so the response must have 13.
    EXPECT_EQ(HartCoding::ResponseBytesNeeded(*member, false), 13);
    EXPECT_EQ(HartCoding::ResponseBytesNeeded(*member, true), 0);  // keeps the written value
    auto header = MakeObxMember("o/header", 1, 5, 0);
    EXPECT_EQ(HartCoding::ResponseBytesNeeded(*header, true), 5);
    auto text = Coded(14, 32, false, Variant());
    text->ReadResponsePosition = 2;
    text->ReadUnitResponsePosition = 40;
    // The furthest byte that is read decides: the packed text ends at 2 + 24 = 26, but the unit
    // byte at position 40 makes it 41.
    EXPECT_EQ(HartCoding::ResponseBytesNeeded(*text, false), 41);
}

namespace {

// Unit elements found through DTMState.UnitCollection in the data set.
class HartCodingUnitsTest : public HartCodingTest {
protected:
    runtime::DTMContext context;
    std::vector<std::string> unitCollection;
    std::shared_ptr<clsDataElement> value = MakeObxMember("o/t", 8, 4, 0);

    // Creates a unit element that converts "o/t" between the selected unit and the base unit. The
    // order of calls matters, because the names are searched in the order in which they were
    // added.
    std::shared_ptr<clsDataElement> UnitElement(const std::string& name, int32_t selected, uint8_t base)
    {
        auto u = MakeElement(name, 2, 1);
        u->IsUnit(true);
        u->TransientValue = Variant(selected);
        u->nBaseUnit = base;
        // The link goes by name, so an element called "o/t" is converted whichever object it is.
        u->AddUnitDependedParameter("o/t");
        context.Parameters().Add(u);
        // The collection holds names only; the element must also be in the parameter collection to
        // be found by its name.
        unitCollection.push_back(name);
        return u;
    }
    void SetUp() override
    {
        env.Parameters = &context.Parameters();
        env.UnitCollection = &unitCollection;
        // A unit element that lists other elements comes first and is passed over.
        auto other = MakeElement("other_unit", 2, 1);
        other->IsUnit(true);
        context.Parameters().Add(other);
        unitCollection.push_back("other_unit");
        // A nonzero initial unit is the condition for any conversion;
        // FloatsTravelInTheBaseUnitOfTheirUnitElement sets it to 0 to show the opposite.
        value->nInitUnit = 32;
        context.Parameters().Add(value);
    }
};

}  // namespace

TEST_F(HartCodingUnitsTest, FloatsTravelInTheBaseUnitOfTheirUnitElement)
{
    UnitElement("fahrenheit", 33, 32);  // shown in °F, carried in °C
    value->TransientValue = Variant(212.0f);
    // 212 °F is 100 °C on the wire, and 0 °C in the response is 32 °F for the user.
    EXPECT_EQ(EncodeWrite(*value), ObxCoding::EncodeSingle(100.0f));
    EXPECT_TRUE(Decode(*value, ObxCoding::EncodeSingle(0.0f)));
    EXPECT_NEAR(platform::CDbl(value->DeviceValue), 32.0, 1e-4);
    // Decoding also records the unit in which the value is now held, that of the unit element's
    // selection.
    EXPECT_EQ(value->nUnit, 33);

    // Without an initial unit nothing is converted.
    value->nInitUnit = 0;
    value->TransientValue = Variant(212.0f);
    EXPECT_EQ(EncodeWrite(*value), ObxCoding::EncodeSingle(212.0f));
}

TEST_F(HartCodingUnitsTest, EncodingTakesTheFirstUnitElementDecodingEveryOne)
{
    // The order in which the two are added decides the result: encoding stops at fahrenheit, while
    // decoding runs through both and ends with kelvin's unit 35.
    UnitElement("fahrenheit", 33, 32);
    UnitElement("kelvin", 35, 32);
    value->TransientValue = Variant(212.0f);
    EXPECT_EQ(EncodeWrite(*value), ObxCoding::EncodeSingle(100.0f));
    EXPECT_TRUE(Decode(*value, ObxCoding::EncodeSingle(100.0f)));
    EXPECT_NEAR(platform::CDbl(value->DeviceValue), 212.0 + 273.15,
                1e-3);  // °C to °F, then that taken as °C to K
    EXPECT_EQ(value->nUnit, 35);
}

TEST_F(HartCodingUnitsTest, DoublesAreConvertedToo)
{
    UnitElement("fahrenheit", 33, 32);
    // A separate element with the same name as the fixture's, not added to the data set: the name
    // alone ties it to the unit element. 32 °F is sent as 0 °C.
    auto d = MakeObxMember("o/t", 9, 8, 0);
    d->nInitUnit = 32;
    d->TransientValue = Variant(32.0);
    EXPECT_EQ(EncodeWrite(*d), ObxCoding::EncodeDouble(0.0));
}

// Every coding either carries a value to its precision or the element's check refuses it: the value that
// passes is the value the device gets.
TEST(HartCodingCarries, TheCheckRefusesWhatTheCodingWouldTurnIntoAnotherValue)
{
    const double floatMin = 1.1754943508222875e-38;  // smallest normal 4-byte float
    struct Case {
        const char* what;
        int32_t type;
        int32_t length;
        bool obx;
        Variant value;
        // The flags that CalcParamErrorFlags has to return. In these rows 0 means the value is
        // carried, 0x2000 that it is no value of the type, 0x4000 that it is outside what the
        // coding can carry, and 0x6000 is both.
        int32_t expected;
    };
    const Variant date = Variant::Date(0);
    auto day = [](int y, int m, int d) { return Variant::Date(platform::DateSerialOf(y, m, d)); };
    // Dates have one byte for the year, counted from 1900, so 2155 is the last one and 2255 would
    // arrive as 99, that is 1999. For floats the limit is whether a nonzero value would be sent as
    // 0: the smallest denormal is 2^-149, and 2^-150 lies halfway to zero and rounds down. The
    // 16-bit value 65536 would lose its only set bit.
    const Case cases[] = {
        {"first year of a date", 11, 3, true, day(1900, 1, 1), 0},
        {"last year of a date", 11, 3, true, day(2155, 12, 31), 0},
        {"a date with a time of day is no date (a day)", 11, 3, true,
         Variant::Date(platform::DateSerialOf(2025, 5, 1) + 0.5), 0x2000},
        {"the day before the first", 11, 3, true, day(1899, 12, 31), 0x4000},
        {"the empty date is the device's no-date, which the object coding carries", 11, 3, true, date, 0},
        {"a year past the last wraps", 11, 3, true, day(2156, 1, 1), 0x4000},
        {"a year that would wrap to 1999", 11, 3, true, day(2255, 6, 1), 0x4000},
        {"a year sent as the no-date marker", 11, 3, true, day(2300, 1, 1), 0x4000},
        {"HART date: last year", 11, 3, false, day(2155, 12, 31), 0},
        {"HART date: past its last year", 11, 3, false, day(2156, 1, 1), 0x4000},
        {"HART date: the empty date", 11, 3, false, date, 0x4000},
        {"a text that is no date", 11, 3, true, Variant("no date"), 0x2000},
        {"float zero", 8, 4, true, Variant(0.0), 0},
        {"the smallest normal float", 8, 4, true, Variant(floatMin), 0},
        {"the largest float", 8, 4, false, Variant(3.4e38), 0},
        {"a denormal holds its nearest float", 8, 4, true, Variant(1e-40), 0},
        {"the smallest denormal", 8, 4, true, Variant(1.401298e-45), 0},
        {"half the smallest denormal becomes 0", 8, 4, true, Variant(std::ldexp(1.0, -150)), 0x4000},
        {"a denormal held exactly", 8, 4, true, Variant(std::ldexp(1.0, -140)), 0},
        {"below every float", 8, 4, true, Variant(1e-50), 0x4000},
        {"below every float, negative", 8, 4, false, Variant(-1e-50), 0x4000},
        {"below every float, as a text", 8, 4, true, Variant("1e-50"), 0x4000},
        {"double zero", 9, 8, true, Variant(0.0), 0},
        {"double near its smallest", 9, 8, true, Variant(1e-300), 0},
        {"unsigned 16-bit top", 3, 2, true, Variant(int32_t{65535}), 0},
        {"unsigned 16-bit past the top loses its high byte", 3, 2, true, Variant(int32_t{65536}), 0x4000},
        {"signed 24-bit bottom", 6, 3, true, Variant(int32_t{-8388608}), 0},
        {"packed text in small letters is sent in capitals", 14, 8, true, Variant("tag a"), 0},
        {"packed text with a character packed ASCII lacks", 14, 8, true, Variant("TAG~"), 0x6000},
        {"one-byte text with a character of no byte", 14, 8, false, Variant("\xCE\xA9"), 0x6000},
        {"trailing blanks are below a text's precision", 14, 8, false, Variant("AB  "), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = Coded(c.type, c.length, c.obx, Variant());
        // Text rows in the HART coding use one byte per character; the object-coded ones stay
        // packed and have the smaller character set.
        if (c.type == 14 && !c.obx) e->bPackedCoding = false;
        EXPECT_EQ(e->CalcParamErrorFlags(nullptr, c.value), c.expected);
    }
}

// A value the element holds in other terms than the device (a scaled number, a bit field, another
// coded type) is checked as it will be coded.
TEST(HartCodingCarries, AValueIsCheckedAsTheDeviceCodesIt)
{
    auto scaled = Coded(8, 4, true, Variant());
    // 6553.5 stands for 65535 tenths, the top of the range. As 0.1f is not exactly a tenth, the
    // quotient is slightly off 65535, and the check must still accept it.
    scaled->SetScalingValue(3, 0.1f);  // tenths in an unsigned 16-bit number
    EXPECT_EQ(scaled->CalcParamErrorFlags(nullptr, Variant(6553.5)), 0);
    EXPECT_EQ(scaled->CalcParamErrorFlags(nullptr, Variant(6553.7)), 0x4000) << "65537 tenths";

    auto field = Coded(2, 1, true, Variant());
    // The shifted value has to stay inside the mask: 3 becomes 0x0C and fits, 4 becomes 0x10 and
    // would be sent as 0.
    field->AccessMask = 0x0C;
    EXPECT_EQ(field->CalcParamErrorFlags(nullptr, Variant(int32_t{3})), 0);
    EXPECT_EQ(field->CalcParamErrorFlags(nullptr, Variant(int32_t{4})), 0x4000) << "two bits hold 0 to 3";

    auto narrowed = Coded(7, 4, true, Variant());
    // The element holds a signed 32-bit number but is coded as a signed 16-bit one, so the
    // narrower type sets the limit of 32767.
    narrowed->ValueTypeInDevice = 5;
    EXPECT_EQ(narrowed->CalcParamErrorFlags(nullptr, Variant(int32_t{32767})), 0);
    EXPECT_EQ(narrowed->CalcParamErrorFlags(nullptr, Variant(int32_t{32768})), 0x4000);

    auto readOnly = Coded(11, 3, true, Variant());
    readOnly->HARTParamWriteCommand = -1;
    EXPECT_EQ(readOnly->CalcParamErrorFlags(nullptr, Variant::Date(0)), 0) << "never written: never coded";
}
