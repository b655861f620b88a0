/*
 * Pins what ctlParameter shows for a written value, what Value reads back and when IsChanged
 * reports an edit. A value goes in through SetValue, is turned into text, a tick, a selection or a
 * set of bits by the current child, and comes back through Value. While the child still shows what
 * was written, Value gives the original back with its type and full precision; after an edit it is
 * built from the child. The tests play the user by changing the child directly, so SetValue is
 * bypassed there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ParameterControlFixture.h"
#include "paramix/ctlCheckBox.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"

using namespace platform;
using paramix::ctlParameter;

namespace {

class ValueTest : public paramix::test::ParameterControlTest {
protected:
    // The type is set before the list, so the entries go straight into the child that shows them.
    // Bit lists get 80 px of height instead of 21 to make room for their rows.
    ctlParameter& WithType(int type, const std::string& list = "")
    {
        auto& c = Make(300, type == paramix::ctltBits ? 80 : 21);
        c.SetControlType(type);
        if (!list.empty()) c.SetValueList(list);
        return c;
    }
    // Item counts from 1 when given a number and looks up a key when given a text, so the loop
    // runs to Count inclusive. The keys are Entry plus the bit number, such as Entry2.
    static std::vector<std::string> CheckedKeys(const ctlParameter& c)
    {
        std::vector<std::string> keys;
        for (int i = 1; i <= c.lstValue()->Count(); ++i) {
            const ListItem& e = c.lstValue()->Item(Variant(int32_t{i}));
            if (e.Checked()) keys.push_back(e.Key());
        }
        return keys;
    }
    // Changes the text box behind the control's back, as typing does; SetValue would store a new
    // original and hide the edit.
    void Type(ctlParameter& c, const std::string& text) { c.txtValue()->SetText(text); }
};

TEST_F(ValueTest, FormattedFloatReadsBackAsTheFloatWritten)
{
    auto& c = WithType(paramix::ctltText);
    c.SetValueFormat("0.0##");
    c.SetValue(12.34567);
    EXPECT_EQ(c.txtValue()->Text(), "12.346");
    // The box shows only three decimals, so reading the text would give 12.346. The original comes
    // back because the text is still the one that was shown.
    EXPECT_TRUE(c.Value().SameAs(Variant(12.34567)));
    EXPECT_FALSE(c.IsChanged());
    Type(c, "12.3460");  // the same number, another text
    EXPECT_TRUE(c.Value().SameAs(Variant("12.3460")));
    EXPECT_TRUE(c.IsChanged());
}

TEST_F(ValueTest, AValueLongerThanTheBoxReadsBackWholeUntilThePersonEditsIt)
{
    auto& c = WithType(paramix::ctltText);
    c.SetValueMaxLength(8);
    const std::string tag = "FT-101" + std::string(100000, 'x');
    c.SetValue(Variant(tag));
    // Eight characters fit: the six of FT-101 and two of the x's. The other 99998 are kept only in
    // the stored value.
    EXPECT_EQ(c.txtValue()->Text(), "FT-101xx");
    EXPECT_TRUE(c.Value().SameAs(Variant(tag)));
    EXPECT_FALSE(c.IsChanged());
    Type(c, "FT-102");
    EXPECT_TRUE(c.Value().SameAs(Variant("FT-102")));
    EXPECT_TRUE(c.IsChanged());
    Type(c, "FT-101xx");  // back to what was shown: the value is the whole one again
    EXPECT_TRUE(c.Value().SameAs(Variant(tag)));
    EXPECT_FALSE(c.IsChanged());
}

TEST_F(ValueTest, NumbersShowAndReadInTheAmbientLocale)
{
    auto& c = WithType(paramix::ctltText);
    platform::AmbientProperties german;
    german.LocaleID = 1031;
    // 1031 is the German locale, with a comma for decimals and a point for thousands.
    c.SetHostAmbient(german);
    c.SetValueFormat("0.0##");
    c.SetValue(12.34567);
    EXPECT_EQ(c.txtValue()->Text(), "12,346");
    EXPECT_FALSE(c.IsChanged());
    c.SetValueFormat("0.#####");
    c.SetValue(15.0);
    EXPECT_EQ(c.txtValue()->Text(), "15") << "no separator without a digit after it";
    EXPECT_FALSE(c.IsChanged());
    c.SetValueFormat("");
    c.SetValue(12.5);
    EXPECT_EQ(c.txtValue()->Text(), "12,5");
    // What the person types comes back in the fixed form, the separators swapped: a point where the
    // comma is in force (a thousands group) comes back as a comma and fails the number check.
    const std::pair<const char*, const char*> typed[] = {
        {"13,25", "13.25"}, {"13.25", "13,25"}, {"1.000", "1,000"}, {"1.234,5", "1,234.5"}, {"x,5", "x.5"}};
    for (const auto& [text, read] : typed) {
        Type(c, text);
        EXPECT_TRUE(c.Value().SameAs(Variant(read))) << text << " reads " << CStr(c.Value());
    }
    // A text value keeps its commas.
    c.SetValue(Variant("a,b"));
    // The swap depends on the value last written: after a number it applies, after a text the
    // typed characters come back unchanged.
    Type(c, "c,5");
    EXPECT_TRUE(c.Value().SameAs(Variant("c,5")));
    // A new locale shows the value again; a decimal-point locale reads a comma as typed.
    c.SetValue(12.5);
    c.SetHostAmbient({});
    EXPECT_EQ(c.txtValue()->Text(), "12.5");
    Type(c, "13,25");
    EXPECT_TRUE(c.Value().SameAs(Variant("13,25")));
}

TEST_F(ValueTest, NullAndInvalidFloatsInATextBox)
{
    auto& c = WithType(paramix::ctltText);
    c.SetValue(Variant::Null());
    EXPECT_EQ(c.txtValue()->Text(), "");
    EXPECT_TRUE(c.Value().IsNull());
    EXPECT_FALSE(c.IsChanged());
    c.SetValueFormat("0.00");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    c.SetValue(nan);
    // The format 0.00 is not applied to a NaN; the box shows the plain conversion to text.
    EXPECT_EQ(c.txtValue()->Text(), CStr(Variant(nan)));
    // NaN is not equal to itself, so the read-back is checked with isnan, and IsChanged must not
    // rest on comparing the two numbers.
    EXPECT_TRUE(std::isnan(*c.Value().Get<double>()));
    EXPECT_FALSE(c.IsChanged());
}

TEST_F(ValueTest, LockedTextBoxShowsTheEntryTextAndReadsBackTheKey)
{
    auto& c = WithType(paramix::ctltText, "0:Off|1:On");
    c.SetLocked(true);
    c.SetValue(int32_t{1});
    EXPECT_EQ(c.txtValue()->Text(), "On");
    // The key is kept in Tag beside the entry text, so that On can be read back as the integer 1.
    EXPECT_EQ(c.txtValue()->Tag(), "1");
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{1})));
    EXPECT_FALSE(c.IsChanged());
    // A new list looks the entry up again by key 1, so the shown text changes while the value does
    // not.
    c.SetValueList("0:Aus|1:Ein");
    EXPECT_EQ(c.txtValue()->Text(), "Ein");
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{1})));
    // Unlocking leaves the shown text in place. It now counts as the user's own input, so it reads
    // back as a text and differs from the integer written.
    c.SetLocked(false);
    EXPECT_EQ(c.txtValue()->Text(), "Ein");
    EXPECT_TRUE(c.Value().SameAs(Variant("Ein")));
    EXPECT_TRUE(c.IsChanged());
}

TEST_F(ValueTest, UnlockedTextBoxOrTextValueShowsNoEntryText)
{
    auto& c = WithType(paramix::ctltText, "0:Off|1:On");
    c.SetValue(int32_t{1});
    EXPECT_EQ(c.txtValue()->Text(), "1");
    c.SetLocked(true);
    c.SetValue(Variant("1"));  // a text is no integer value
    EXPECT_EQ(c.txtValue()->Text(), "1");
    // Only an integer that has an entry is replaced by its text; without one, Tag stays empty too.
    c.SetValue(int16_t{7});  // no entry: the number stays
    EXPECT_EQ(c.txtValue()->Text(), "7");
    EXPECT_EQ(c.txtValue()->Tag(), "");
}

TEST_F(ValueTest, CheckBoxValues)
{
    auto& c = WithType(paramix::ctltCheck);
    struct Case {
        Variant value;
        int16_t shown;
    };
    // A number other than 0 shows as ticked, so 5 and 1 look alike, and Empty and Null both show
    // as clear. The box alone could not tell these values apart, which is why the read-back has to
    // come from the stored original.
    for (const Case& k : {Case{Variant(true), 1}, Case{Variant("1"), 1}, Case{Variant(int32_t{5}), 1},
                          Case{Variant(int32_t{0}), 0}, Case{Variant(), 0}, Case{Variant::Null(), 0},
                          Case{Variant(false), 0}}) {
        c.SetValue(k.value);
        EXPECT_EQ(c.chkValue()->Value(), k.shown) << CStr(Variant(k.value.IsNull() ? "Null" : ""));
        EXPECT_TRUE(c.Value().SameAs(k.value));  // an unedited check box reads back what was written
        EXPECT_FALSE(c.IsChanged());
    }
    c.SetValue(int32_t{1});
    EXPECT_THROW(c.SetValue(Variant("abc")), VbError);
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{1})));
    c.chkValue()->SetValue(0);  // the user clears it
    // After a click the value is the box's own 16-bit number, no longer the type that was written.
    EXPECT_TRUE(c.Value().SameAs(Variant(int16_t{0})));
    EXPECT_TRUE(c.IsChanged());
}

TEST_F(ValueTest, DropListSelectsByItemDataOrShowsTheText)
{
    auto& c = WithType(paramix::ctltList, "0:Off|1:On");
    c.SetValue(int32_t{1});
    EXPECT_EQ(c.cboValue()->ListIndex(), 1);
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{1})));
    c.SetValue(int32_t{5});
    // No entry has the number 5, so nothing is selected and the list shows the number as text; the
    // value is still 5 and not changed.
    EXPECT_EQ(c.cboValue()->ListIndex(), -1);
    EXPECT_EQ(c.cboValue()->Text(), "5");
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{5})));
    EXPECT_FALSE(c.IsChanged());
    c.cboValue()->SetListIndex(0);  // the user chooses Off
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{0})));
    EXPECT_TRUE(c.IsChanged());
    EXPECT_THROW(c.SetValue(Variant::Null()), VbError);
}

TEST_F(ValueTest, FillingTheDropListKeepsTheSelectionAndSkipsBadItems)
{
    auto& c = WithType(paramix::ctltList, "0:Off|1:On");
    c.SetValue(int32_t{1});
    // An item needs a number before its first colon: x:Bad and the one without a colon are
    // dropped, which leaves three. Only the first colon splits, so 2:a:b has the text a:b.
    c.SetValueList("x:Bad|0:Aus|no colon|1:Ein|2:a:b");
    ASSERT_EQ(c.cboValue()->ListCount(), 3);
    EXPECT_EQ(c.cboValue()->List(2), "a:b");
    EXPECT_EQ(c.cboValue()->ListIndex(), 1);
    EXPECT_FALSE(c.IsChanged());
}

TEST_F(ValueTest, BitListWithANoBitEntry)
{
    auto& c = WithType(paramix::ctltBits, "0:Empty pipe|1:Coil error|2:Overflow|-1:No error");
    c.SetValue(Variant("0|1|0"));
    EXPECT_EQ(CheckedKeys(c), std::vector<std::string>{"Entry1"});
    EXPECT_TRUE(c.Value().SameAs(Variant("0|1|0")));
    // The entry with key -1 is ticked when no bit is set. It has no position of its own in the bit
    // text, which still has three parts for the bits 0 to 2.
    c.SetValue(Variant("0|0|0"));
    EXPECT_EQ(CheckedKeys(c), std::vector<std::string>{"Entry-1"});
    c.SetValue(Variant());
    EXPECT_EQ(CheckedKeys(c), std::vector<std::string>{"Entry-1"});
    // Null is not the same as Empty here: the state is unknown, so not even the entry for no bits
    // is ticked.
    c.SetValue(Variant::Null());
    EXPECT_TRUE(CheckedKeys(c).empty());
}

TEST_F(ValueTest, BitTextShorterThanTheListIsNoChange)
{
    auto& c = WithType(paramix::ctltBits, "0:A|1:B|2:C|3:D");
    c.SetValue(Variant("1|0|1"));
    EXPECT_EQ(CheckedKeys(c), (std::vector<std::string>{"Entry0", "Entry2"}));
    EXPECT_TRUE(c.Value().SameAs(Variant("1|0|1")));
    EXPECT_FALSE(c.IsChanged());
    c.lstValue()->Item(Variant("Entry3")).SetChecked(true);  // an edit
    // After an edit the text is built from the entries and covers the whole list, so three parts
    // become four: bits 0, 2 and now 3.
    EXPECT_TRUE(c.Value().SameAs(Variant("1|0|1|1")));
    EXPECT_TRUE(c.IsChanged());
}

TEST_F(ValueTest, BitStringLeavesPositionsWithoutEntryEmpty)
{
    auto& c = WithType(paramix::ctltBits, "0:A|1:B|3:D");
    c.SetValue(Variant("1|0|0|1"));
    c.lstValue()->Item(Variant("Entry1")).SetChecked(true);
    // Position 2 has no entry to read a bit from, so its part stays empty. The bars around it keep
    // bit 3 in the fourth place.
    EXPECT_TRUE(c.Value().SameAs(Variant("1|1||1")));
}

TEST_F(ValueTest, RefillingTheBitListKeepsTheBits)
{
    auto& c = WithType(paramix::ctltBits, "0:A|1:B|2:C");
    c.SetValue(Variant("1|0|1"));
    // Refilling builds new items, so the ticks have to be carried over from the value: bits 0 and
    // 2 stay set, and the new bit 3 starts clear.
    c.SetValueList("0:a|1:b|2:c|3:d");
    EXPECT_EQ(CheckedKeys(c), (std::vector<std::string>{"Entry0", "Entry2"}));
    EXPECT_EQ(c.lstValue()->Item(Variant("Entry3")).Text(), "d");
    EXPECT_FALSE(c.IsChanged());  // the longer list changes nothing the user did
}

TEST_F(ValueTest, IsChangedIsFalseRightAfterAWriteForEveryControlType)
{
    struct Case {
        int type;
        const char* list;
        Variant value;
    };
    // The rows include values that the child cannot hold as they are: a byte in a drop list, the
    // text 9 without an entry, bit texts shorter and longer than the list, and a type without any
    // child.
    const std::vector<Case> cases = {
        {paramix::ctltNone, "", Variant(int32_t{3})},
        {paramix::ctltText, "", Variant(2.5)},
        {paramix::ctltText, "0:Off|1:On", Variant(int32_t{1})},
        {paramix::ctltCheck, "", Variant(true)},
        {paramix::ctltCheck, "", Variant(int16_t{1})},
        {paramix::ctltList, "0:Off|1:On", Variant(int32_t{1})},
        {paramix::ctltList, "0:Off|1:On", Variant(uint8_t{1})},
        {paramix::ctltList, "0:Off|1:On", Variant("9")},
        {paramix::ctltBits, "0:A|1:B|2:C|3:D", Variant("1")},
        {paramix::ctltBits, "0:A|1:B|-1:None", Variant("0|0|1|1")},
        {paramix::ctltButton, "", Variant(int32_t{0})},
    };
    for (const bool locked : {false, true}) {
        for (const auto& k : cases) {
            auto& c = WithType(k.type, k.list);
            // The lock is set before the value, so that a locked text box with a list shows the
            // entry text On and still has to read back as 1.
            c.SetLocked(locked);
            c.SetValue(k.value);
            EXPECT_FALSE(c.IsChanged())
                << "type " << k.type << " value " << CStr(k.value) << " locked " << locked;
            EXPECT_TRUE(c.Value().SameAs(k.value)) << "type " << k.type << " value " << CStr(k.value);
        }
    }
}

TEST_F(ValueTest, IsChangedComparesNullEmptyAndTexts)
{
    auto& c = WithType(paramix::ctltText);
    c.SetValue(Variant());
    EXPECT_FALSE(c.IsChanged());
    Type(c, "4");
    EXPECT_TRUE(c.IsChanged());  // Empty against a text
    c.SetValue(int32_t{4});
    Type(c, "04");
    // 04 and 4 are the same number, but the typed text is compared as a text, so it counts as an
    // edit.
    EXPECT_TRUE(c.IsChanged());  // a number never equals a text
}

TEST_F(ValueTest, WriteFailureKeepsTheLastValueAndEndsUpdating)
{
    auto& c = WithType(paramix::ctltCheck);
    int changes = 0;
    c.Click.Connect([&changes] { ++changes; });
    c.SetValue(int32_t{1});
    // The conversion of the text fails in the middle of a write. The state that keeps a write from
    // raising Click has to end on this path too, or later user clicks would be swallowed.
    EXPECT_THROW(c.SetValue(Variant("letters")), VbError);
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{1})));
    c.chkValue()->SetValue(0);  // a user toggle after the failure is passed on again
    // One Click in all: neither the successful write of 1 nor the failed one raised it, only the
    // user's toggle.
    EXPECT_EQ(changes, 1);
}

}  // namespace
