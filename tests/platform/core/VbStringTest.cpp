/*
 * Checks VB's string functions on UTF-8 text and the conversion between UTF-8 and code page 1252.
 * Positions and lengths count characters from 1, although the strings hold bytes. Invalid
 * arguments raise error 5, which ErrorOf hands back as a number for comparison.
 */
#include "platform/core/VbString.h"

#include <gtest/gtest.h>

#include "platform/core/Cp1252.h"
#include "platform/core/VbError.h"

using namespace platform;

namespace {

template <typename F>
int ErrorOf(F f)
{
    // The result 0 means that f returned without throwing; exceptions other than VbError pass on
    // and fail the test.
    try {
        f();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(VbString, LengthsAndPositionsCountCharacters)
{
    const std::string s = "Dürchfluß €";  // ü, ß and € take 2, 2 and 3 bytes
    EXPECT_EQ(Len(s), 11);
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Mid(s, 2, 1), "ü");
    EXPECT_EQ(Mid(s, 9), "ß €");
    EXPECT_EQ(Mid(s, 11, 5), "€");
    // A start past the end gives the empty text, whereas a start of 0 is an error.
    EXPECT_EQ(Mid(s, 20), "");
    EXPECT_EQ(Left(s, 2), "Dü");
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 3), "ß €");
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_EQ(InStr(s, "ß"), 9);
    // The ß at position 9 lies before the start at 10, so it is not found.
    EXPECT_EQ(InStr(10, s, "ß"), 0);
    EXPECT_EQ(InStr(s, "x"), 0);
    EXPECT_EQ(InStr(3, s, ""), 3);
    EXPECT_EQ(InStr("", "a"), 0);
}

TEST(VbString, InvalidArgumentsRaiseError5)
{
    EXPECT_EQ(ErrorOf([] { Mid("abc", 0); }), 5);
    EXPECT_EQ(ErrorOf([] { Mid("abc", 1, -1); }), 5);
    EXPECT_EQ(ErrorOf([] { Left("abc", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { Right("abc", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { InStr(0, "abc", "a"); }), 5);
}

TEST(VbString, CaseOfLatinGreekAndCyrillicLetters)
{
    EXPECT_EQ(UCase("äöü ßÿ abc 1.5 €"), "ÄÖÜ ßŸ ABC 1.5 €");
    EXPECT_EQ(LCase("ÄÖÜ ŸŠŽŒ ABC"), "äöü ÿšžœ abc");
    EXPECT_EQ(UCase("łźα ж"), "ŁŹΑ Ж");
    EXPECT_EQ(LCase("ŁŹΑ Ж"), "łźα ж");
    // The literal is split because a hex escape swallows all hex digits after it, and "b" is one.
    const std::string invalid =
        "a\xff"
        "b";
    EXPECT_EQ(UCase(invalid),
              "A\xff"
              "B");  // undecodable bytes pass through unchanged
}

TEST(VbString, TrimOnlyBlanks)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim(" a  "), " a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
}

TEST(VbString, SplitJoinReplace)
{
    // The empty text gives no items at all, but a separator at the end adds an empty last item.
    EXPECT_TRUE(Split("", "|").empty());
    EXPECT_EQ(Split("a||b|", "|"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Split("0:{a}1:{b}", ":{"), (std::vector<std::string>{"0", "a}1", "b}"}));
    EXPECT_EQ(Split("abc", ""), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(Join({"1", "0", "1"}, "|"), "1|0|1");
    EXPECT_EQ(Join({}, "|"), "");
    EXPECT_EQ(Replace("a.b.c", ".", ","), "a,b,c");
    // The search runs from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Space(3), "   ");
}

TEST(Cp1252, CharacterCodes)
{
    struct Case {
        const char* ch;
        int code;
    };
    // Code page 1252 assigns no character to 129, which is therefore paired with the control
    // character U+0081.
    const Case cases[] = {
        {"A", 65},  {"\x7f", 127},     {"€", 128}, {"‚", 130}, {"Š", 138},        {"™", 153},
        {"Ÿ", 159}, {"\xc2\xa0", 160}, {"ä", 228}, {"ÿ", 255}, {"\xc2\x81", 129},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AscCp1252(c.ch), c.code) << c.ch;
        EXPECT_EQ(ChrCp1252(c.code), c.ch) << c.code;
    }
    EXPECT_EQ(AscCp1252("Жx"), 63);  // not in the code page: "?"
    EXPECT_EQ(AscCp1252("äbc"), 228);
    EXPECT_EQ(ChrCp1252(0), std::string(1, '\0'));
    EXPECT_EQ(ErrorOf([] { AscCp1252(""); }), 5);
    EXPECT_EQ(ErrorOf([] { ChrCp1252(256); }), 5);
    EXPECT_EQ(ErrorOf([] { ChrCp1252(-1); }), 5);
}

TEST(Cp1252, WholeTextsRoundTrip)
{
    std::string all;
    // All 256 byte values take part, including 0 and the unassigned ones, so no byte may be lost
    // or replaced by "?".
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Utf8ToCp1252("Grüße € Ж"),
              "Gr\xfc\xdf"
              "e \x80 ?");
    EXPECT_EQ(Cp1252ToUtf8("\xb0"
                           "C"),
              "°C");
    EXPECT_EQ(Utf8ToCp1252("a\xe2\x82"), "a??");  // a cut multi-byte sequence: one "?" per byte
}
