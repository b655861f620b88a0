/*
 * Checks the text lists a data element carries: entries written as key:text and joined by |, which
 * are looked up by number, decoded bit by bit, edited in place, or rewritten where the key is
 * none. The last test packs several lists into one text as key:{list} and makes one of them
 * current. A list has to be set or selected before the lookups that read it.
 */
#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "tolvane/datamodel/clsDataElement.h"

using platform::Variant;
using tolvane::clsDataElement;

TEST(DataElementLists, EntryLookUp)
{
    clsDataElement e;
    e.ValueList("0:Zero|junk|x:NoKey|2:Two:with colon|2:Second two");
    EXPECT_EQ(e.GetStringFromValueList(0), "Zero");
    EXPECT_EQ(e.GetStringFromValueList(2), "Two:with colon") << "text after the first colon, first match";
    EXPECT_EQ(e.GetStringFromValueList(-1), "NoKey") << "a key that is no number counts as -1";
    EXPECT_EQ(e.GetStringFromValueList(1), "");
    e.CmdErrList = "0:ok|1:bad";
    e.bBitEncoding = true;
    EXPECT_EQ(e.GetStringFromCmdErrList(1), "bad") << "never bit-encoded";
}

TEST(DataElementLists, BitEncodedEntries)
{
    clsDataElement e;
    e.bBitEncoding = true;
    e.ValueList("0:A|2:C|32:Out|none:N");
    // 5 has bits 0 and 2 set, so A and C are marked. Keys 32 and none name no bit of a 32-bit
    // value, so Out and N do not appear.
    EXPECT_EQ(e.GetStringFromValueList(5), "[x] A, [x] C");
    EXPECT_EQ(e.GetStringFromValueList(0), "[ ] A, [ ] C");
    e.ValueList("31:Top");
    // Bit 31 is the sign bit: the argument is a negative number, and its top bit still has to
    // count as set.
    EXPECT_EQ(e.GetStringFromValueList(static_cast<int32_t>(0x80000000u)), "[x] Top");
    e.KeyList = "1:K";
    EXPECT_EQ(e.GetStringFromKeyList(2), "[x] K");
}

TEST(DataElementLists, SetEntry)
{
    clsDataElement e;
    e.ValueList("0:see 1:x|2:Two");
    e.SetStringToValueList(1, "One");
    EXPECT_EQ(e.ValueList(), "0:see 1:x|2:Two|1:One") << "the text of entry 0 is no entry 1";
    e.SetStringToValueList(2, "TWO");
    EXPECT_EQ(e.ValueList(), "0:see 1:x|2:TWO|1:One");

    clsDataElement k;
    // 15: ends in the characters 5:, so a plain text search for key 5 would hit entry 15.
    k.ValueList("15:Fifteen");
    k.SetStringToValueList(5, "Five");
    EXPECT_EQ(k.ValueList(), "15:Fifteen|5:Five");
    k.SetStringToKeyList(0, "G/a");
    k.SetStringToKeyList(1, "G/b");
    EXPECT_EQ(k.KeyList, "0:G/a|1:G/b");
}

TEST(DataElementLists, ReplaceNoneEntries)
{
    struct Case {
        int32_t type;
        int32_t length;
        std::string expected;
    };
    const Case cases[] = {
        {1, 3, "24:No bit|0:A"}, {2, 1, "8:No bit|0:A"},  {3, 2, "16:No bit|0:A"},   {5, 2, "16:No bit|0:A"},
        {4, 3, "32:No bit|0:A"}, {7, 4, "32:No bit|0:A"}, {9, 8, "none:No bit|0:A"},
    };
    // none becomes the number of bits of the value: a byte string of length 3 gives 3 * 8 = 24,
    // while type 4 gives 32 although its length is set to 3. Type 9 keeps none.
    for (const Case& c : cases) {
        clsDataElement e;
        e.ValueType = c.type;
        e.ValueTypeLength = c.length;
        e.ValueList("none:No bit|0:A");
        e.ReplaceValueListEntries(nullptr);
        EXPECT_EQ(e.ValueList(), c.expected) << "type " << c.type;
    }
    clsDataElement caseSensitive;
    caseSensitive.ValueType = 2;
    caseSensitive.ValueList("None:x");
    caseSensitive.ReplaceValueListEntries(nullptr);
    EXPECT_EQ(caseSensitive.ValueList(), "None:x");
}

TEST(DataElementLists, AlternativeListsByKey)
{
    clsDataElement e;
    e.ValueType = 2;
    e.ValueLists(nullptr, "0:{0:Off|1:On}1:{0:Low|1:High|none:Nothing}");
    EXPECT_EQ(e.ValueList(), "0:Off|1:On") << "a new element makes list 0 current";
    EXPECT_EQ(e.SelectedList(), 0);

    // Selecting a list replaces none as well: type 2 has 8 bits, so none:Nothing becomes
    // 8:Nothing.
    e.SelectValueList(1, nullptr);
    EXPECT_EQ(e.ValueList(), "0:Low|1:High|8:Nothing");
    EXPECT_EQ(e.SelectedList(), 1);

    e.SelectValueList(7, nullptr);
    EXPECT_EQ(e.ValueList(), "0:Low|1:High|8:Nothing") << "an unknown key changes nothing";
    EXPECT_EQ(e.SelectedList(), 1);

    e.ValueLists(nullptr, "0:{0:Aus|1:Ein}1:{0:Niedrig|1:Hoch}");
    EXPECT_EQ(e.ValueList(), "0:Niedrig|1:Hoch") << "new texts keep the chosen alternative";
    EXPECT_EQ(e.ValueLists(), "0:{0:Aus|1:Ein}1:{0:Niedrig|1:Hoch}");

    clsDataElement direct;
    direct.ValueList("5:Direct");
    direct.ValueLists(nullptr, "0:{0:Off}");
    EXPECT_EQ(direct.ValueList(), "5:Direct");
    EXPECT_EQ(direct.SelectedList(), -1);

    clsDataElement bad;
    // ValueLists takes the malformed text without throwing; the error comes up when
    // SelectValueList reads it.
    bad.ValueList("");
    bad.ValueLists(nullptr, "x:{0:A}");
    EXPECT_THROW(bad.SelectValueList(0, nullptr), platform::VbError) << "a key that is no number";
    clsDataElement open;
    open.ValueList("");
    open.ValueLists(nullptr, "0:{0:A");
    EXPECT_THROW(open.SelectValueList(0, nullptr), platform::VbError) << "a list without its closing brace";
}
