/*
 * Pins down VB's conversion rules for Variant values: numbers and dates to text, text to numbers,
 * rounding, overflow, Format patterns and comparison. Most tests run a table of cases through one
 * function and name the failing case in the message. Expected errors go through ErrorOf, which
 * turns a thrown VbError into its number so that it can be compared like a result. ExactText
 * builds the decimal texts for the float reading test, and DecimalCommaLocale changes the
 * process-wide locale while one test runs.
 */
#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <locale>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Runs f and returns the number of the VbError it throws, or 0 when it returns normally, so that a
// table can list success as error 0. Other exceptions pass through and fail the test.
int ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(VbConv, CStrOfNumbersUsesVbDigitsAndForms)
{
    struct Case {
        Variant v;
        const char* text;
    };
    // A Double is written with up to 15 significant digits and a Single with up to 7, so 0.1 + 0.2
    // gives 0.3 and the Single 12345678 gives 1.234568E+07. A whole number of 15 digits is still
    // written plainly, while 1E+15 needs 16 and takes the exponent form. On the small side 0.0001
    // stays plain and 0.00001 does not.
    const Case cases[] = {
        {Variant(CSng(0.1)), "0.1"},
        {Variant(CDbl(233.15) - 273.15), "-40"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1e20), "1E+20"},
        {Variant(1.5e-7), "1.5E-07"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(0.0001), "0.0001"},
        {Variant(0.00001), "1E-05"},
        {Variant(-0.0), "0"},
        {Variant(1.0f / 3.0f), "0.3333333"},
        {Variant(12345678.0f), "1.234568E+07"},
        {Variant(3.402823e38f), "3.402823E+38"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(2.5), "2.5"},
        {Variant(uint8_t{255}), "255"},
        {Variant(int16_t{-32768}), "-32768"},
        {Variant(-2147483647 - 1), "-2147483648"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(), ""},
        {Variant("text"), "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.v), c.text) << "expected " << c.text;
}

// A number written for another program to read back keeps CStr's text where that reads back as the same
// number, and takes the fewest more digits where it does not.
TEST(VbConv, CStrRoundTripReadsBackAsTheSameNumber)
{
    struct Case {
        Variant v;
        const char* text;
    };
    // The float just above 3.6f is 3.6 when cut to seven digits, which reads back as its
    // neighbour, so an eighth digit is added: 3.6000001. For the same reason 0.1 + 0.2 takes 17
    // digits here but 15 in CStr.
    const Case cases[] = {
        {Variant(3.6f), "3.6"},
        {Variant(std::nextafter(3.6f, 4.0f)), "3.6000001"},
        {Variant(20.029999f), "20.029999"},
        {Variant(20.03f), "20.03"},
        {Variant(-6.1035157e-06f), "-6.1035157E-06"},
        {Variant(12.5f), "12.5"},
        {Variant(1.0f / 3.0f), "0.33333334"},
        {Variant(std::numeric_limits<float>::max()), "3.4028235E+38"},
        {Variant(std::numeric_limits<float>::denorm_min()), "1.401298E-45"},
        {Variant(0.0f), "0"},
        {Variant(0.1 + 0.2), "0.30000000000000004"},
        {Variant(2.5), "2.5"},
        {Variant(int32_t{7}), "7"},
        {Variant("3.60000001"), "3.60000001"},
        {Variant(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CStrRoundTrip(c.v), c.text) << "expected " << c.text;
    EXPECT_EQ(CStrRoundTrip(Variant(std::numeric_limits<float>::infinity())), "1.#INF");

    // Singles across their whole range, every sign and exponent: each reads back as itself, in CStr's
    // text wherever that does.
    int longer = 0;
    // The stride samples about 69,000 bit patterns instead of all 2^32. The upper limit lies more
    // than one stride below 2^32, so bits cannot wrap round to 0 and keep the loop running.
    for (uint32_t bits = 0; bits < 0xFF000000u; bits += 0x0000F0F1u) {
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = CStrRoundTrip(Variant(f));
        ASSERT_EQ(CSng(Variant(Val(text))), f) << text;
        const std::string shorter = CStr(Variant(f));
        if (CSng(Variant(Val(shorter))) == f)
            ASSERT_EQ(text, shorter);
        else
            ++longer;
    }
    // Without this check the loop would also pass if no sampled Single had needed more digits than
    // CStr writes.
    EXPECT_GT(longer, 0);
}

TEST(VbConv, CStrOfDatesUsesFixedIsoForm)
{
    EXPECT_EQ(CStr(Variant::Date(DateSerialOf(2024, 2, 29, 13, 5, 9))), "2024-02-29 13:05:09");
    EXPECT_EQ(CStr(Variant::Date(DateSerialOf(1999, 12, 31))), "1999-12-31");  // midnight: date alone
    EXPECT_EQ(CStr(Variant::Date(0.5)), "12:00:00");                           // no date part: time alone
    EXPECT_EQ(CStr(Variant::Date(0.0)), "00:00:00");
    // A serial counts days from 1899-12-30, and its fraction is the time of day whatever the sign.
    // So -1.25 is one day back plus a quarter day, 06:00 on the 29th, and not a day and a quarter
    // back, which would be 18:00 on the 28th.
    EXPECT_EQ(CStr(Variant::Date(-1.25)), "1899-12-29 06:00:00");
    EXPECT_EQ(CStr(CDate("2026-12-12 13:16:46")), "2026-12-12 13:16:46");
    EXPECT_EQ(CStr(CDate("1899-12-29 06:00")), "1899-12-29 06:00:00");
    EXPECT_DOUBLE_EQ(CDate("1899-12-29 06:00").Get<DateValue>()->serial, -1.25);
    EXPECT_DOUBLE_EQ(CDate("1900-01-01").Get<DateValue>()->serial, 2.0);
    // A text that names no real day is a type mismatch (2023 is no leap year), while a number
    // beyond the last serial is an overflow.
    EXPECT_EQ(ErrorOf([] { CDate("2023-02-29"); }), vbErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { CDate("yesterday"); }), vbErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { CDate(1e9); }), vbErrOverflow);
}

TEST(VbConv, DateSerialCarriesOutOfRangeParts)
{
    // A part outside its range carries into the next larger one: month 13 is January of the
    // following year, month 0 December of the year before, and day 0 the last day of the previous
    // month, here a leap day.
    EXPECT_EQ(DateSerialOf(2024, 13, 1), DateSerialOf(2025, 1, 1));
    EXPECT_EQ(DateSerialOf(2024, 0, 1), DateSerialOf(2023, 12, 1));
    EXPECT_EQ(DateSerialOf(2024, 3, 0), DateSerialOf(2024, 2, 29));
    EXPECT_EQ(DateSerialOf(2024, 1, 32), DateSerialOf(2024, 2, 1));
    EXPECT_EQ(DateSerialOf(2024, 1, 1, 24), DateSerialOf(2024, 1, 2));
    EXPECT_EQ(DateSerialOf(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(DateSerialOf(1899, 12, 30), 0.0);
    const DateParts p = SplitDateSerial(DateSerialOf(1601, 2, 3, 4, 5, 6));
    EXPECT_EQ((std::array<int, 6>{p.year, p.month, p.day, p.hour, p.minute, p.second}),
              (std::array<int, 6>{1601, 2, 3, 4, 5, 6}));
}

TEST(VbConv, SerialsTheDateTypeCannotHoldSplitAsTheNearestItCan)
{
    struct Case {
        double serial;
        std::array<int, 6> parts;
        bool inRange;
    };
    // Serials beyond either end are held at the first or last second of the range, and NaN becomes
    // serial 0, which is 1899-12-30. Serial 2958465 is 9999-12-31, so 2958465.5 is noon on the
    // last day, and 2958466.0, the midnight after it, is already out of range.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), {1899, 12, 30, 0, 0, 0}, false},
        {1e300, {9999, 12, 31, 23, 59, 59}, false},
        {-1e300, {100, 1, 1, 0, 0, 0}, false},
        {std::numeric_limits<double>::infinity(), {9999, 12, 31, 23, 59, 59}, false},
        {2958466.0, {9999, 12, 31, 23, 59, 59}, false},
        {2958465.5, {9999, 12, 31, 12, 0, 0}, true},
        {-657434.0, {100, 1, 1, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        const DateParts p = SplitDateSerial(c.serial);
        EXPECT_EQ((std::array<int, 6>{p.year, p.month, p.day, p.hour, p.minute, p.second}), c.parts);
        EXPECT_EQ(IsDateSerialInRange(c.serial), c.inRange);
    }
}

TEST(VbConv, IntegerConversionsRoundHalvesToEven)
{
    struct Case {
        double in;
        long expected;
    };
    // 2.5 and 3.5 lie midway and go to their even neighbours 2 and 4. The pair 2.4999 and 2.5001
    // shows that just off the half the nearer number wins.
    const Case cases[] = {{2.5, 2},   {3.5, 4},   {0.5, 0},    {1.5, 2},
                          {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CLng(c.in), c.expected) << c.in;
        EXPECT_EQ(CInt(c.in), c.expected) << c.in;
    }
    EXPECT_EQ(CByte(2.5), 2);
    EXPECT_EQ(CByte(3.5), 4);
    // Rounding comes before the range check: -0.5 becomes 0, which a Byte can hold.
    EXPECT_EQ(CByte(-0.5), 0);
}

TEST(VbConv, RangeAndTypeErrors)
{
    struct Case {
        std::function<void()> f;
        int error;
        const char* what;
    };
    // The range is judged on the rounded value. CInt(-32768.5) goes to the even -32768 and fits,
    // but CByte(255.5) goes to the even 256 and CLng(2147483647.5) to 2147483648, one too many. An
    // expected error of 0 means that the call must succeed.
    const Case cases[] = {
        {[] { CInt(32768); }, vbErrOverflow, "CInt(32768)"},
        {[] { CInt(-32768.5); }, 0, "CInt(-32768.5) rounds to even -32768"},
        {[] { CInt(-32769); }, vbErrOverflow, "CInt(-32769)"},
        {[] { CByte(256); }, vbErrOverflow, "CByte(256)"},
        {[] { CByte(-1); }, vbErrOverflow, "CByte(-1)"},
        {[] { CByte(255.5); }, vbErrOverflow, "CByte(255.5) rounds to 256"},
        {[] { CLng(2147483647.5); }, vbErrOverflow, "CLng(2147483647.5)"},
        {[] { CLng(-2147483648.0); }, 0, "CLng(-2147483648)"},
        {[] { CSng(1e39); }, vbErrOverflow, "CSng(1E39)"},
        {[] { CDbl("1E400"); }, vbErrOverflow, "CDbl(1E400)"},
        {[] { CDbl("abc"); }, vbErrTypeMismatch, "CDbl(abc)"},
        {[] { CDbl(""); }, vbErrTypeMismatch, "CDbl of empty text"},
        {[] { CDbl("12,5"); }, vbErrTypeMismatch, "comma is no decimal separator"},
        {[] { CDbl("1e"); }, vbErrTypeMismatch, "exponent without digits"},
        {[] { CLng(Variant::Bytes({1})); }, vbErrTypeMismatch, "byte array"},
        {[] { CBool("yes"); }, vbErrTypeMismatch, "CBool(yes)"},
        {[] { CLng(Variant::Null()); }, vbErrInvalidUseOfNull, "CLng(Null)"},
        {[] { CStr(Variant::Null()); }, vbErrInvalidUseOfNull, "CStr(Null)"},
        {[] { CDbl("&H100000000"); }, vbErrOverflow, "hex beyond 32 bits"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.f), c.error) << c.what;
}

TEST(VbConv, TextsToNumbersUseFixedDecimalPointAndHexForms)
{
    struct Case {
        const char* text;
        double expected;
    };
    // &HFFFF and &H8000 are read as signed 16-bit values and give -1 and -32768, while &H10000 no
    // longer fits in 16 bits and is read as a 32-bit value, 65536. D is an exponent letter like E.
    // A number too small for a Double becomes 0 without an error, unlike one too large.
    const Case cases[] = {
        {"12.5", 12.5},     {" -12.5 ", -12.5}, {"+3", 3},          {".5", 0.5},   {"5.", 5},
        {"1E3", 1000},      {"1.5D-2", 0.015},  {"&HFF", 255},      {"&hff", 255}, {"&HFFFF", -1},
        {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},  {"1E-400", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(CDbl(c.text), c.expected) << c.text;
    EXPECT_EQ(CInt("2.5"), 2);
    EXPECT_EQ(CLng("&H7FFFFFFF"), 2147483647);
    EXPECT_FLOAT_EQ(CSng("0.1"), 0.1f);
}

TEST(VbConv, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Val skips blanks, tabs and line feeds even between digits, so "\t4\n2" is 42, and stops at
    // the first character that cannot continue the number. An exponent letter without digits after
    // it is dropped, so "1E+x" is 1. A text with no leading number gives 0 where CDbl raises an
    // error.
    const Case cases[] = {
        {"30%", 30},      {"", 0},        {"abc", 0},  {" 1 2 3", 123}, {"-5x", -5},
        {"12.5.3", 12.5}, {"1e3", 1000},  {"1e", 1},   {"1E+x", 1},     {"2D2", 200},
        {"&HFF", 255},    {"&HFFFF", -1}, {"&H1G", 1}, {"&H", 0},       {"- 7", -7},
        {"\t4\n2", 42},   {".", 0},       {"--5", 0},  {"&O777", 511},  {"1,5", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
    EXPECT_EQ(ErrorOf([] { Val("1E999"); }), vbErrOverflow);
}

// The reader of a given number: the whole text is one number in the export's form, or none; Val's
// leading number stays VB's (above).
TEST(VbConv, ParseExactNumberTakesOnlyOneWholeNumber)
{
    struct Case {
        const char* text;
        NumberTextResult result;
        double expected;
    };
    using R = NumberTextResult;
    // Stricter than CDbl: hex and the exponent letter D are refused, and 1e-999 counts as Overflow
    // where CDbl turns 1E-400 into 0. 0e-999 is still Ok, because its digits are zero and nothing
    // is lost. Blanks are accepted around the number but not inside it.
    const Case cases[] = {
        {"12.5", R::Ok, 12.5},          {" -1.5E+02\t", R::Ok, -150},  {"+.5", R::Ok, 0.5},
        {"5.", R::Ok, 5},               {"1e-45", R::Ok, 1e-45},       {"1E+38", R::Ok, 1e38},
        {"1,500.0", R::NotANumber, 0},  {"54O.0", R::NotANumber, 0},   {"abc.def", R::NotANumber, 0},
        {"1.2.3", R::NotANumber, 0},    {"1.#INF", R::NotANumber, 0},  {"1.#QNAN", R::NotANumber, 0},
        {"nan", R::NotANumber, 0},      {"-inf", R::NotANumber, 0},    {"Infinity", R::NotANumber, 0},
        {"&H10", R::NotANumber, 0},     {"1D2", R::NotANumber, 0},     {"12abc", R::NotANumber, 0},
        {"1 2", R::NotANumber, 0},      {"1e", R::NotANumber, 0},      {"--5", R::NotANumber, 0},
        {"", R::NotANumber, 0},         {".", R::NotANumber, 0},       {"12,5", R::NotANumber, 0},
        {"1e999", R::Overflow, 0},      {"-1e999", R::Overflow, 0},    {"1e-999", R::Overflow, 0},
        {"0e-999", R::Ok, 0},
    };
    for (const auto& c : cases) {
        // No case expects -7, so an Ok that leaves d unwritten is noticed.
        double d = -7.0;
        EXPECT_EQ(ParseExactNumber(c.text, d), c.result) << c.text;
        if (c.result == R::Ok) {
            EXPECT_EQ(d, c.expected) << c.text;
        }
    }
}

// The exact decimal text of a double (every double is a finite decimal), with `tail` put after its last
// digit: just above the number, or the number itself for an empty tail.
std::string ExactText(double d, const std::string& tail)
{
    char buffer[160];
    // 121 digits are enough for the midpoints passed in: the finest are multiples of 2^-150 with
    // 25 significant bits, which take at most 113 decimal digits. With sign, point and exponent
    // the text fits in the buffer.
    std::snprintf(buffer, sizeof buffer, "%.120e", d);
    std::string text(buffer);
    const size_t e = text.find('e');
    // This form has a point after the first digit, so stripping zeros stops there at the latest
    // and cannot touch the integer digit.
    std::string mantissa = text.substr(0, e);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    // A tail has to follow a point: 5e+00 with the tail 9 must become 5.9e+00, not 59e+00.
    if (!tail.empty() && mantissa.find('.') == std::string::npos) mantissa += '.';
    return mantissa + tail + text.substr(e);
}

// A text is read to the float nearest to the number it states, not to the float of the double nearest
// to it: texts on, just above and far above the midpoint of two neighbouring floats, of every magnitude,
// against the C library's own correctly rounded reading.
TEST(VbConv, ParseExactNumberReadsAFloatStraightFromItsDigits)
{
    // The fixed seed lets a failing text come up again in the next run with the same C library.
    std::srand(20261216);
    std::vector<std::string> texts = {"1.00000005960464477539063",
                                      "16777217.0000000000000001",
                                      "0.1",
                                      "-2.5",
                                      "3.4028235e38",
                                      "1.17549435e-38",
                                      "1e-40"};
    size_t offStep = 0;
    for (int i = 0; i < 800; ++i) {
        // rand() may deliver as few as 15 bits, so two results are combined to reach the sign and
        // exponent bits too.
        uint32_t bits = static_cast<uint32_t>(std::rand()) << 16 ^ static_cast<uint32_t>(std::rand());
        // The mask clears the lowest exponent bit, so the exponent cannot be all ones, the mark of
        // infinity and NaN.
        bits &= 0xFF7FFFFFu;  // finite
        float low = 0;
        std::memcpy(&low, &bits, sizeof low);
        // copysign makes the step lead away from zero, so high has the larger magnitude for
        // negative numbers too. From the largest float the step leads to infinity, and that pair
        // is skipped.
        const float high = std::nextafter(low, std::copysign(INFINITY, low));
        if (low == 0 || !std::isfinite(high)) continue;
        const double middle = (static_cast<double>(low) + high) / 2;  // exact: a float has 24 bits
        // The second text lies so little above the midpoint that a double reads it as the midpoint
        // itself. Casting that double to float then picks the even neighbour, which can be low,
        // although the number stated is nearer to high. offStep counts such misses.
        for (const std::string& t :
             {ExactText(middle, ""), ExactText(middle, "00000000000000000001"), ExactText(middle, "9")})
            texts.push_back(t);
    }
    for (const std::string& text : texts) {
        float f = -7.0f;
        ASSERT_EQ(ParseExactNumber(text, f), NumberTextResult::Ok) << text;
        // strtof takes its decimal point from the C locale, so this comparison needs one that uses
        // a point. DecimalCommaLocale sets "C" again when its test ends.
        const float expected = std::strtof(text.c_str(), nullptr);
        // Comparing bytes would also tell -0 from 0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&f, &expected, sizeof f), 0) << text << ": " << f << " for " << expected;
        double d = 0;
        ParseExactNumber(text, d);
        if (static_cast<float>(d) != expected) ++offStep;
    }
    // The texts do reach the numbers a double in between reads one step off.
    EXPECT_GT(offStep, 300u);
    float f = 0;
    // The midpoint between 1 and the next float is 1 + 2^-24 = 1.000000059604644775390625, and
    // this text lies just above it. Likewise 16777217 is the midpoint of the floats 16777216 and
    // 16777218, and the digit far behind the point decides for the upper one.
    EXPECT_EQ(ParseExactNumber("1.00000005960464477539063", f), NumberTextResult::Ok);
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(ParseExactNumber("16777217.0000000000000001", f), NumberTextResult::Ok);
    EXPECT_EQ(f, 16777218.0f);
    // The range is that of the type read into: a double holds 1e-50 and 3.5e38, but the first is
    // far below the smallest float, about 1.4e-45, and the second above the largest, about
    // 3.4028235e38.
    for (const char* text : {"1e-50", "-1e-50", "3.5e38", "1e999"})
        EXPECT_EQ(ParseExactNumber(text, f), NumberTextResult::Overflow) << text;
    for (const char* text : {"1.#INF", "nan", "1D2", "&H10", "1,5", ""})
        EXPECT_EQ(ParseExactNumber(text, f), NumberTextResult::NotANumber) << text;
}

// A fraction is judged on the digits of the text, wherever its exponent puts the point.
TEST(VbConv, ExactNumberHasFractionJudgesTheDigitsNotADouble)
{
    const std::string nines = "0." + std::string(9998, '9');
    // As a double the 9998 nines would round to 1 and lose their fraction. The exponent moves the
    // point before the digits are judged: 1.25e1 is 12.5, but 100e-2 is 1. Two cases have
    // exponents that do not fit in 32 bits. A zero has no fraction under any exponent, and a text
    // that is no number answers false.
    const std::pair<std::string, bool> cases[] = {
        {nines, true},
        {"16777217.0000000000000001", true},
        {"12.5", true},
        {"-0.5", true},
        {"15e-1", true},
        {"1.25e1", true},
        {"1e-99999999999999", true},
        {"12", false},
        {"12.000", false},
        {" +12. ", false},
        {"1.5e1", false},
        {"100e-2", false},
        {"12.50e1", false},
        {"0e-5", false},
        {"0.000", false},
        {"1e99999999999999", false},
        {"abc", false},
    };
    for (const auto& [text, fraction] : cases)
        EXPECT_EQ(ExactNumberHasFraction(text), fraction) << text.substr(0, 40);
}

TEST(VbConv, HexGivesTheTwosComplementOfTheTypesWidth)
{
    EXPECT_EQ(Hex(Variant(uint8_t{10})), "A");
    EXPECT_EQ(Hex(Variant(int16_t{-1})), "FFFF");
    // True counts as the Integer -1 and so gets four digits, while the Long -1 gets eight.
    EXPECT_EQ(Hex(Variant(true)), "FFFF");
    EXPECT_EQ(Hex(Variant(-1)), "FFFFFFFF");
    EXPECT_EQ(Hex(Variant(65535)), "FFFF");
    EXPECT_EQ(Hex(Variant(255.5)), "100");  // rounded to even first
    EXPECT_EQ(Hex(Variant("4096")), "1000");
    EXPECT_EQ(Hex(Variant()), "0");
    EXPECT_EQ(ErrorOf([] { Hex(Variant(1e10)); }), vbErrOverflow);
}

TEST(VbConv, BooleanConversions)
{
    EXPECT_TRUE(CBool("True"));
    EXPECT_TRUE(CBool(" true "));
    EXPECT_FALSE(CBool("FALSE"));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_TRUE(CBool(0.5));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_FALSE(CBool("0"));
    EXPECT_EQ(CInt(true), -1);
    // True has all bits set, which is 255 in a Byte, whereas the number -1 overflows in CByte.
    EXPECT_EQ(CByte(true), 255);
    EXPECT_DOUBLE_EQ(CDbl(true), -1.0);
}

TEST(VbConv, IsNumericFollowsVb)
{
    // Empty counts as numeric, but the empty text, which CDbl rejects, does not.
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Variant::Null()));
    EXPECT_TRUE(IsNumeric(true));
    EXPECT_TRUE(IsNumeric(1.5f));
    EXPECT_TRUE(IsNumeric(" 12.5 "));
    EXPECT_TRUE(IsNumeric("&HFF"));
    EXPECT_TRUE(IsNumeric("-1E5"));
    EXPECT_FALSE(IsNumeric(""));
    EXPECT_FALSE(IsNumeric("12,5"));
    EXPECT_FALSE(IsNumeric("30%"));
    EXPECT_FALSE(IsNumeric(Variant::Date(1.0)));
    EXPECT_FALSE(IsNumeric(Variant::Bytes({1})));
}

TEST(VbConv, FormatNumericPatterns)
{
    struct Case {
        Variant v;
        const char* pattern;
        const char* expected;
    };
    // Format rounds halves away from zero, unlike CInt: 2.5 gives 3 and -2.5 gives -3. It rounds
    // the decimal digits, so 1.005 gives 1.01 although the double lies slightly below that half,
    // and 0.1f shows no digits beyond its seven. A # leaves out a missing digit but the point
    // stays, as in "2.". Sections split by semicolons serve positive, negative and zero values. A
    // negative number that rounds to zero loses its sign, and a text that is no number passes
    // through unchanged.
    const Case cases[] = {
        {Variant(42), "####0000", "0042"},
        {Variant(123456), "####0000", "123456"},
        {Variant(12.34567), "0.0##", "12.346"},
        {Variant(12.3), "0.0##", "12.3"},
        {Variant(12.0), "0.0##", "12.0"},
        {Variant(12.34567), "0.#####", "12.34567"},
        {Variant(1.0 / 3.0), "0.#####", "0.33333"},
        {Variant(2.0), "0.#####", "2."},
        {Variant(0.5), "#0", "1"},
        {Variant(1.5), "#0", "2"},
        {Variant(2.5), "#0", "3"},
        {Variant(-2.5), "#0", "-3"},
        {Variant(0.04), "#0.0", "0.0"},
        {Variant(0.05), "#0.0", "0.1"},
        {Variant(9.96), "#0.0", "10.0"},
        {Variant(1.005), "#0.00", "1.01"},
        {Variant(3.14159), "#0.000", "3.142"},
        {Variant(-3.14159), "#0.0000", "-3.1416"},
        {Variant(0.000004), "#0.00000", "0.00000"},
        {Variant(-0.001), "#0.00", "0.00"},
        {Variant(0.1f), "#0.000000000", "0.100000000"},
        {Variant(1234567.0), "#,##0", "1,234,567"},
        {Variant(0.256), "0.0%", "25.6%"},
        {Variant(12345.0), "0.00E+00", "1.23E+04"},
        {Variant(0.00012), "0.0E-00", "1.2E-04"},
        {Variant(5.0), "#.##", "5."},
        {Variant(0.5), "#.##", ".5"},
        {Variant(-5.0), "0;(0)", "(5)"},
        {Variant(0.0), "0;(0);\"zero\"", "zero"},
        {Variant(7.0), "\\#0 \"units\"", "#7 units"},
        {Variant(true), "0", "-1"},
        {Variant("12.5"), "0.00", "12.50"},
        {Variant("abc"), "0.00", "abc"},
        {Variant(), "0.00", ""},
        {Variant::Null(), "0.00", ""},
        {Variant(1.5), "", "1.5"},
        {Variant(uint8_t{7}), "00", "07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, c.pattern), c.expected) << CStr(c.v) << " with " << c.pattern;
}

namespace {

struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The characters of a grouping string are counts, not digits: the value 3 asks for groups of
    // three.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the C++ and, where installed, the C locale to decimal-comma ones for one test.
class DecimalCommaLocale {
public:
    // The new locale owns the facet and deletes it with its last copy, so the plain new needs no
    // delete. global returns the locale in force before, which cxx_ keeps for the destructor.
    DecimalCommaLocale() : cxx_(std::locale::global(std::locale(std::locale::classic(), new DecimalComma)))
    {
        // setlocale returns null and changes nothing for a name that is not installed, so names
        // are tried until one works. If none does, cLocale_ stays empty.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_ALL, name)) {
                cLocale_ = name;
                break;
            }
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(cxx_);
    }
    std::string cLocale_;

private:
    std::locale cxx_;
};

}  // namespace

TEST(VbConv, ConversionsNeverUseTheProcessLocale)
{
    // The object must live until the last check, because its destructor restores the locales.
    // Meanwhile a conversion that followed the locale would write 12,346 for 12.346 or stop
    // reading "0.5" at the point.
    DecimalCommaLocale locale;
    if (locale.cLocale_.empty()) std::cout << "no decimal-comma C locale installed; C++ locale only\n";
    EXPECT_EQ(Format(12.34567, "0.0##"), "12.346");
    EXPECT_EQ(Format(1234567.0, "#,##0.0"), "1,234,567.0");
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_DOUBLE_EQ(CDbl("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(Val("0.5"), 0.5);
    EXPECT_EQ(ErrorOf([] { CDbl("0,5"); }), vbErrTypeMismatch);
}

TEST(VbCompare, VariantsFollowVbRules)
{
    struct Case {
        Variant a, b;
        std::optional<int> expected;
        const char* what;
    };
    // The result is -1, 0 or 1, or nullopt once either side is Null. Empty adapts to the other
    // side and acts as 0 beside a number and as "" beside a text. Between two Variants a number
    // sorts below a text whatever their contents. The Single 0.1 widens to about 0.1000000015,
    // which is why it is greater than the Double.
    const Case cases[] = {
        {Variant(), Variant(), 0, "Empty = Empty"},
        {Variant(), Variant(0), 0, "Empty = 0"},
        {Variant(), Variant(""), 0, "Empty = \"\""},
        {Variant(), Variant(-1), 1, "Empty > -1"},
        {Variant(), Variant("a"), -1, "Empty < \"a\""},
        {Variant::Null(), Variant::Null(), std::nullopt, "Null = Null is Null"},
        {Variant::Null(), Variant(), std::nullopt, "Null vs Empty is Null"},
        {Variant(1), Variant::Null(), std::nullopt, "1 vs Null is Null"},
        {Variant(int16_t{5}), Variant(5.0), 0, "Integer 5 = Double 5"},
        {Variant(0.1f), Variant(0.1), 1, "Single 0.1 differs from Double 0.1"},
        {Variant(true), Variant(-1), 0, "True = -1"},
        {Variant(5), Variant("5"), -1, "a number is less than a text"},
        {Variant("5"), Variant(5), 1, "a text is greater than a number"},
        {Variant("10"), Variant("9"), -1, "texts compare as texts"},
        {Variant("a"), Variant("B"), 1, "binary compare: a > B"},
        {Variant("abc"), Variant("abc"), 0, "equal texts"},
        {Variant::Date(2.0), Variant(2), 0, "a date compares as its serial"},
    };
    for (const auto& c : cases) EXPECT_EQ(VbCompare(c.a, c.b), c.expected) << c.what;
    EXPECT_EQ(ErrorOf([] { VbCompare(Variant::Bytes({1}), Variant(1)); }), vbErrTypeMismatch);
}

TEST(VbCompare, AgainstTypedOperands)
{
    // As in `If v = 5` and `If v = "5"`: the typed side decides how the Variant is read.
    EXPECT_EQ(VbCompareTyped(Variant("5"), Variant(5)), 0);
    EXPECT_EQ(VbCompareTyped(Variant(" 10 "), Variant(9)), 1);
    EXPECT_EQ(VbCompareTyped(Variant(5), Variant("5")), 0);
    // The typed text makes 10 the text "10", which sorts before "9"; as numbers the result would
    // be 1.
    EXPECT_EQ(VbCompareTyped(Variant(10), Variant("9")), -1);
    EXPECT_EQ(VbCompareTyped(Variant(true), Variant("True")), 0);
    EXPECT_EQ(VbCompareTyped(Variant(), Variant(0)), 0);
    EXPECT_EQ(VbCompareTyped(Variant(), Variant("")), 0);
    EXPECT_EQ(VbCompareTyped(Variant::Null(), Variant(0)), std::nullopt);
    EXPECT_EQ(ErrorOf([] { VbCompareTyped(Variant("abc"), Variant(1)); }), vbErrTypeMismatch);
}

TEST(VbCompare, NullMakesBothEqualsAndNotEqualsFalse)
{
    // VbNotEquals is not the negation of VbEquals, since both are false once a side is Null. NaN
    // differs from Null: it is unequal to itself, so VbNotEquals is true for it.
    EXPECT_FALSE(VbEquals(Variant::Null(), Variant::Null()));
    EXPECT_FALSE(VbNotEquals(Variant::Null(), Variant(1)));
    EXPECT_TRUE(VbEquals(Variant(), Variant(0)));
    EXPECT_TRUE(VbNotEquals(Variant(1), Variant(2)));
    EXPECT_FALSE(VbNotEquals(Variant(2), Variant(2.0)));
    EXPECT_TRUE(VbEqualsTyped(Variant("2.0"), Variant(2)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(VbEquals(Variant(nan), Variant(nan)));
    EXPECT_TRUE(VbNotEquals(Variant(nan), Variant(nan)));
}

TEST(VbError, CarriesNumberSourceAndStandardText)
{
    try {
        VbError::Raise(vbErrOverflow, "Module");
        FAIL() << "Raise must throw";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Source(), "Module");
        EXPECT_EQ(e.Description(), "Overflow");
        EXPECT_STREQ(e.what(), "Overflow");
    }
    // Numbers and texts are those of VB's own run-time errors, so neither can be changed freely.
    EXPECT_EQ(VbError::StandardText(13), "Type mismatch");
    EXPECT_EQ(VbError::StandardText(9), "Subscript out of range");
    EXPECT_EQ(VbError::StandardText(5), "Invalid procedure call or argument");
    EXPECT_EQ(VbError::Standard(94).Description(), "Invalid use of Null");
}
