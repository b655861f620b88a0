/*
 * Checks how clsIdentStructure turns a string of hex digits into one line of serial number, a
 * number, version and two dates. Each check passes the text to Init and then renders it through
 * the HART or the OBX getter, which expect the fields at different places and the numbers in
 * different byte order. Altered copies of two sample texts cover odd characters, large values,
 * missing digits and the byte count.
 */
#include <string>

#include <gtest/gtest.h>

#include "tolvane/rules/clsIdentStructure.h"

using tolvane::clsIdentStructure;

namespace {

// Read after four leading digits: 00BC614E is 12345678, 41 is the letter A, 010203 with 42 becomes
// 1.2.3B, and 07D5 0C 1F becomes 2005-12-31.
const char kHart[] =
    "0000"
    "00BC614E"
    "41"
    "07"
    "010203"
    "42"
    "07D50C1F"
    "07D60102"
    "00000000";
// The same values without the leading digits and with serial and years low byte first: 4E61BC00 is
// again 0x00BC614E, and D507 is the year 0x07D5.
const char kObx[] =
    "4E61BC00"
    "41"
    "07"
    "010203"
    "42"
    "D5070C1F"
    "D6070102"
    "000000000000000000000000";
const char kLine[] = "12345678A, 7, 1.2.3B, 2005-12-31, 2006-1-2";

std::string Hart(const std::string& hex)
{
    clsIdentStructure s;
    s.Init(hex);
    return s.Get_IdentStructureFromHARTCmd();
}

std::string Obx(const std::string& hex)
{
    clsIdentStructure s;
    s.Init(hex);
    return s.Get_IdentStructureFromOBXCmd();
}

}  // namespace

TEST(IdentStructure, BothLayoutsRenderTheSameLine)
{
    ASSERT_EQ(std::string(kHart).size(), 48u);
    ASSERT_EQ(std::string(kObx).size(), 60u);
    EXPECT_EQ(Hart(kHart), kLine);
    EXPECT_EQ(Obx(kObx), kLine);
    std::string lower = kHart;
    // tolower is undefined for negative values other than EOF, hence the detour through unsigned
    // char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Hart(lower), kLine);
}

TEST(IdentStructure, LettersSerialAndDates)
{
    struct Case {
        const char* letter;
        const char* expected;
    };
    // Serial letter below 32 adds nothing; a blank adds a blank; 0xE9 is the code page's e acute.
    for (const Case& c : {Case{"00", "12345678, "}, Case{"1F", "12345678, "}, Case{"20", "12345678 , "},
                          Case{"E9", "12345678\xC3\xA9, "}}) {
        std::string hex = kHart;
        // Offset 12 is the letter pair 41, after 4 leading and 8 serial digits.
        hex.replace(12, 2, c.letter);
        EXPECT_EQ(Hart(hex).substr(0, std::string(c.expected).size()), c.expected) << c.letter;
    }
    std::string maxSerial = kHart;
    maxSerial.replace(4, 8, "FFFFFFFF");
    EXPECT_EQ(Hart(maxSerial).substr(0, 11), "4294967295A");
    std::string bigYear = kObx;
    bigYear.replace(20, 4, "0080");  // 0x8000 read unsigned
    EXPECT_EQ(Obx(bigYear), "12345678A, 7, 1.2.3B, 32768-12-31, 2006-1-2");
}

TEST(IdentStructure, ShortTextsLeaveFieldsEmpty)
{
    EXPECT_EQ(Hart(""), ", , , , ");
    EXPECT_EQ(Obx(""), ", , , , ");
    EXPECT_EQ(Hart(std::string(kHart).substr(0, 13)), ", , , , ");
    // These 13 digits already hold the serial number, its letter and the 07, yet nothing is
    // rendered: a field waits for a length threshold, not just for its own digits.
    EXPECT_EQ(Obx(std::string(kObx).substr(0, 13)), ", , , , ");
    EXPECT_EQ(Hart(std::string(kHart).substr(0, 16)), "12345678A, 7, , , ");
    EXPECT_EQ(Obx(std::string(kObx).substr(0, 16)), "12345678A, 7, , , ");
    EXPECT_EQ(Hart(std::string(kHart).substr(0, 32)), "12345678A, 7, 1.2.3B, 2005-12-31, ");
    EXPECT_EQ(Obx(std::string(kObx).substr(0, 36)), kLine);
}

TEST(IdentStructure, FieldsThatEndPastTheTextAreEmpty)
{
    // 20 digits reach the version's threshold (18) but end inside it (digits 17 to 24).
    EXPECT_EQ(Hart(std::string(kHart).substr(0, 20)), "12345678A, 7, , , ");
    // 26 digits reach the first date's threshold but end inside it (digits 25 to 32).
    EXPECT_EQ(Hart(std::string(kHart).substr(0, 26)), "12345678A, 7, 1.2.3B, , ");
    // A digit pair that is not hex empties its field only.
    std::string bad = kHart;
    bad.replace(14, 2, "ZZ");
    EXPECT_EQ(Hart(bad), "12345678A, , 1.2.3B, 2005-12-31, 2006-1-2");
}

TEST(IdentStructure, LengthRoundsHalvesToEven)
{
    struct Case {
        size_t digits;
        int16_t bytes;
    };
    // 7 digits are 3.5 bytes and give 4, while 5 digits are 2.5 bytes and give 2.
    for (const Case& c : {Case{48, 24}, Case{7, 4}, Case{5, 2}, Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        clsIdentStructure s;
        s.Init(std::string(c.digits, '0'));
        EXPECT_EQ(s.Get_Length(), c.bytes) << c.digits;
    }
}
