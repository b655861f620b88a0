// The node Tag list: finding, reading and writing entries.
#include <gtest/gtest.h>

#include "wayfell/frame/NavHelpers.h"

namespace wayfell::NavHelpers {
namespace {

// Checks the list functions on plain strings in which an entry is a name, a tab, a value and a
// carriage return. Finding, reading and writing must agree on where an entry starts and ends, so
// the tests write through SetTagValue and read back through GetTagValue or compare the whole
// string.
const std::string kList = "key\tA\rusedFlag\tTrue\r";

TEST(NavHelpersTest, NameNeverMatchesTheEndOfALongerName)
{
    // "Flag" with its tab also stands inside "usedFlag", so a match counts only at the start of an
    // entry.
    EXPECT_EQ(GetTagValue(kList, "Flag"), std::nullopt);
    EXPECT_EQ(GetTagValue(kList, "usedFlag"), "True");
    EXPECT_EQ(GetTagValue(kList, "key"), "A");
    EXPECT_EQ(GetTagValue(kList, "Key"), std::nullopt);
    // The last entry may lack its carriage return; the value then runs to the end of the list.
    EXPECT_EQ(GetTagValue("key\tA", "key"), "A");
    // An empty value is still a value, unlike the nullopt of a missing name.
    EXPECT_EQ(GetTagValue("key\t\r", "key"), "");
    EXPECT_EQ(GetTagValue("", "key"), std::nullopt);
    EXPECT_EQ(GetTagValue("ke", "key"), std::nullopt);
}

TEST(NavHelpersTest, FindGivesOneBasedCharacterPositions)
{
    // Positions count characters, not UTF-8 bytes: "key", tab, "Äb" and the return fill 1 to 7, so
    // "x" starts at 8, though its byte is the ninth.
    const auto at = FindTagEntry("key\tÄb\rx\t1\r", "x");
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->entryStart, 8);
    EXPECT_EQ(at->valueStart, 10);
    EXPECT_EQ(at->valueLength, 1);
    EXPECT_EQ(FindTagEntry("key\tÄb\rx\t1\r", "key")->valueLength, 2);
}

TEST(NavHelpersTest, SetOverwritesOrAppends)
{
    std::string list = kList;
    SetTagValue(list, "usedFlag", "False");
    EXPECT_EQ(list, "key\tA\rusedFlag\tFalse\r");
    SetTagValue(list, "x", "1");
    EXPECT_EQ(list, "key\tA\rusedFlag\tFalse\rx\t1\r");
    SetTagValue(list, "key", "B");
    EXPECT_EQ(list, "key\tB\rusedFlag\tFalse\rx\t1\r");
    std::string empty;
    SetTagValue(empty, "key", "");
    EXPECT_EQ(empty, "key\t\r");
    // Overwriting replaces just the value and adds no closing return.
    std::string open = "key\tA";
    SetTagValue(open, "key", "ABC");
    EXPECT_EQ(open, "key\tABC");
}

TEST(NavHelpersTest, RepeatedNameReadsAndWritesTheFirstEntry)
{
    std::string list = "key\tA\rkey\tB\r";
    EXPECT_EQ(GetTagValue(list, "key"), "A");
    SetTagValue(list, "key", "C");
    EXPECT_EQ(list, "key\tC\rkey\tB\r");
}

TEST(NavHelpersTest, EveryAttributeOfANodeSurvivesTheRoundTrip)
{
    const std::vector<std::pair<std::string, std::string>> attributes = {{"key", "N1.2"},
                                                                         {"text", "Current output 1"},
                                                                         {"ctl", "Tolvane.ctlPageCurrentOut"},
                                                                         {"functionId", "10"},
                                                                         {"usedFlag", "True"},
                                                                         {"icon", ""},
                                                                         {"tooltip", "Ströme & <Grenzen>"},
                                                                         {"Flag", "x"}};
    std::string list;
    // All writes come before the first read, so a write that damaged an earlier entry would show.
    for (const auto& [name, value] : attributes) SetTagValue(list, name, value);
    for (const auto& [name, value] : attributes) EXPECT_EQ(GetTagValue(list, name), value) << name;
}

TEST(NavHelpersTest, WhatCannotBeKeptDoesNotBreakTheList)
{
    std::string list = kList;
    // A separator in a name would split the entry, so the write is dropped; in a value the return
    // becomes a space.
    SetTagValue(list, "bad\tname", "1");
    SetTagValue(list, "bad\rname", "1");
    EXPECT_EQ(list, kList);
    SetTagValue(list, "note", "two\rlines");
    EXPECT_EQ(GetTagValue(list, "note"), "two lines");
    EXPECT_EQ(GetTagValue(list, "usedFlag"), "True");
}

}  // namespace
}  // namespace wayfell::NavHelpers
