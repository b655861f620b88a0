/*
 * Checks how a data element saves its value, unit and status flags to a property bag and what it
 * makes of them on loading. A save writes the transient value under the element's name and the
 * rest under .Unit and .Flags; a load reads them back, and where an entry is missing or unreadable
 * it may fall back to the initial value in the initial unit. Such a fallback is marked by the
 * needed bit, which is saved too and lasts until the element gets another value. The later tests
 * cover the exceptions: validity switched for display, the DTM's own settings, headers and
 * elements the project does not hold. Several tests load one element repeatedly, so state left by
 * an earlier load matters there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DataElementTestContext.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/StoredDataSet.h"
#include "tolvane/datamodel/clsDataElement.h"

using platform::PropertyBag;
using platform::Variant;
using tolvane::clsDataElement;

namespace {
// The read and write commands keep their defaults, with which the element counts as a setting of
// the device and can be marked as lacked. Tests that want the DTM's own value set both commands to
// -1.
clsDataElement Element(const std::string& name, int32_t type, int32_t length = 0)
{
    clsDataElement e;
    e.Name = name;
    e.ValueType = type;
    e.ValueTypeLength = length;
    return e;
}

// Saves through the bag's XML form, as the project file keeps it.
PropertyBag ThroughXml(const PropertyBag& bag)
{
    PropertyBag loaded;
    std::string error;
    // A failed parse is recorded as a test failure but does not stop the test, so the caller goes
    // on with whatever the bag then holds.
    EXPECT_TRUE(loaded.FromXml(bag.ToXml(), &error)) << error;
    return loaded;
}
}  // namespace

TEST(DataElementPropertyBag, RoundTripOfEveryValueType)
{
    struct Case {
        int32_t type;
        Variant value;
    };
    const Case cases[] = {
        {1, Variant::Bytes({0x0A, 0xFF})},
        {2, Variant(uint8_t{200})},
        {3, Variant(int32_t{65535})},
        {4, Variant(int32_t{16777215})},
        {5, Variant(int16_t{-32768})},
        {6, Variant(int32_t{-8388608})},
        {7, Variant(int32_t{-2147483647 - 1})},
        {8, Variant(12.5f)},
        {9, Variant(1.0 / 3.0)},
        {10, Variant(true)},
        {11, Variant::Date(45000.5)},
        {12, Variant::Date(1.25)},
        {13, Variant::Date(2.0)},
        {14, Variant("Grüße | a:b")},
        {14, Variant("")},
        {15, Variant(7.5e27)},
        {16, Variant(4294967295.0)},
    };
    // The length 2 fits the byte string of the first case. The text is longer and still comes back
    // whole, because the load does not check lengths; CheckLoadedValue does that in a test further
    // down.
    for (const Case& c : cases) {
        clsDataElement saved = Element("G/p", c.type, 2);
        saved.TransientValue = c.value;
        saved.nUnit = 57;
        saved.Validity(true);
        saved.ParamOptional(true);
        // Of these bits only the needed bit, 0x8, returns from the load; 0x30000 is dropped. With
        // validity (0x01000000) and optional (0x02000000) that makes the 0x03000008 expected
        // below.
        saved.SetStatusFlag(tolvane::StatusBits::Needed | 0x30000);
        PropertyBag bag;
        ASSERT_TRUE(saved.WriteToPropBag(bag, nullptr));
        // Saving also copies the transient value to the persistent one, so after a save the two
        // agree.
        EXPECT_TRUE(saved.PersistentValue.SameAs(c.value));

        PropertyBag stored = ThroughXml(bag);
        clsDataElement loaded = Element("G/p", c.type, 2);
        // No case stores this text, so a load that fell back to the initial value would show in
        // the comparisons below.
        loaded.InitialValue = Variant("initial");
        ASSERT_TRUE(loaded.ReadFromPropBag(stored, nullptr)) << "type " << c.type;
        EXPECT_TRUE(loaded.TransientValue.SameAs(c.value)) << "type " << c.type;
        EXPECT_TRUE(loaded.PersistentValue.SameAs(c.value)) << "type " << c.type;
        // A date, a text, a flag or a byte string has no unit: a stored one is not read.
        const bool unitless = c.type == 1 || c.type == 10 || (c.type >= 11 && c.type <= 14);
        EXPECT_EQ(loaded.nUnit, unitless ? loaded.nInitUnit : 57) << "type " << c.type;
        EXPECT_EQ(loaded.StatusWord(), 0x03000008) << "type " << c.type;
    }
}

TEST(DataElementPropertyBag, EntriesAsStored)
{
    clsDataElement e = Element("G/bytes", 1, 2);
    e.TransientValue = Variant::Bytes({0x0A, 0xFF});
    e.nUnit = 39;
    e.Validity(true);
    e.InUse(true);
    // The flag setter leaves the attribute byte alone: the 0x0F here does not reach it, and it
    // stays 0x05 from validity and in use. Of the low bits the save keeps 0x8, hence the stored
    // 0x05000008.
    e.StatusFlags(0x0F00FFFF);  // the error codes are not stored
    PropertyBag bag;
    ASSERT_TRUE(e.WriteToPropBag(bag, nullptr));
    // A byte string is stored as text, two hex digits to a byte, and not as a byte array.
    EXPECT_TRUE(bag.ReadProperty("G/bytes").SameAs(Variant("0AFF")));
    EXPECT_TRUE(bag.ReadProperty("G/bytes.Unit").SameAs(Variant(uint8_t{39})));
    EXPECT_TRUE(bag.ReadProperty("G/bytes.Flags").SameAs(Variant(int32_t{0x05000008})));
    EXPECT_EQ(bag.Count(), 3u);

    // The element has no value and KeptBy was not called on it. An element that was told of a
    // project lacking it can write nothing at all, as a later test shows.
    clsDataElement empty = Element("E", 8);
    PropertyBag bag2;
    ASSERT_TRUE(empty.WriteToPropBag(bag2, nullptr));
    EXPECT_EQ(bag2.Count(), 3u) << "every entry is written whatever its value";
}

TEST(DataElementPropertyBag, UnitAndFlagsEntriesFollowNamesOfAnyLength)
{
    // Around the length up to which an entry's name is put together without an allocation.
    for (const size_t length : {size_t{1}, size_t{122}, size_t{123}, size_t{127}, size_t{128}, size_t{300}}) {
        // The name is two characters longer than length: 122 to 128 give names of 124 to 130
        // characters, and of 130 to 136 with .Flags added. The y at the end would be missing from
        // a name cut short.
        const std::string name = "G/" + std::string(length - 1, 'x') + "y";
        clsDataElement saved = Element(name, 8);
        saved.TransientValue = Variant(2.5f);
        saved.nUnit = 57;
        saved.Validity(false);
        PropertyBag bag;
        ASSERT_TRUE(saved.WriteToPropBag(bag, nullptr));
        // The comparison covers the order too: value, unit, flags.
        EXPECT_EQ(bag.Names(), (std::vector<std::string>{name, name + ".Unit", name + ".Flags"}));

        clsDataElement loaded = Element(name, 8);
        // A unit other than the stored 57, so that a unit entry missed under a long name would
        // leave 32 and fail the check.
        loaded.nInitUnit = 32;
        ASSERT_TRUE(loaded.ReadFromPropBag(bag, nullptr)) << length;
        EXPECT_EQ(loaded.nUnit, 57) << length;
        EXPECT_FALSE(loaded.Validity()) << length;
        // Right after a load the element would save what the bag already holds, so no difference
        // may be reported.
        EXPECT_FALSE(loaded.SavedEntriesDiffer(bag)) << length;
    }
}

TEST(DataElementPropertyBag, LoadFormula)
{
    PropertyBag bag;
    bag.WriteProperty("x", Variant(1.5f));
    clsDataElement e = Element("x", 8);
    e.nInitUnit = 32;
    // Of these bits 0x1, 0x2, 0x4 and 0x20 outlive the load, together 0x27; 0x4000, 0x30000 and
    // 0x500000 are cleared. The missing unit adds the needed bit: 0x27 + 0x8 = 0x2F. The optional
    // attribute set on the next line is lost too, since the default attributes 0x05 replace the
    // whole byte.
    e.StatusFlags(0x1 | 0x2 | 0x4 | 0x20 | 0x4000 | 0x30000 | 0x500000);
    e.ParamOptional(true);
    ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
    EXPECT_EQ(e.nUnit, 32) << "no unit entry: the initial unit";
    EXPECT_EQ(e.StatusWord(), 0x0500002F)
        << "flags default to validity and in use, errors cleared; a number without its unit is needed";

    PropertyBag flags;
    flags.WriteProperty("x", Variant(1.5f));
    // All bits are set, but the load takes just the four attribute bits, 0x0F000000, and the
    // needed bit from it. The 0x27 in the result is still the element's own from before.
    flags.WriteProperty("x.Flags", Variant(int32_t{-1}));
    flags.WriteProperty("x.Unit", Variant(int16_t{12}));
    ASSERT_TRUE(e.ReadFromPropBag(flags, nullptr));
    EXPECT_EQ(e.StatusWord(), 0x0F00002F);
    EXPECT_EQ(e.nUnit, 12);

    // A code in a wider kind is that code; an entry that states no code leaves the number without its
    // unit: it is lacked in its initial unit.
    struct UnitCase {
        Variant stored;
        bool statesCode;
    };
    // 12 counts in any of these number kinds because it is whole and fits the one byte of a unit
    // code. 12.5 is not whole, 300 exceeds 255, and a Boolean, a blank text or an empty byte
    // string states no number.
    const UnitCase units[] = {
        {Variant(int32_t{12}), true}, {Variant(12.0f), true},     {Variant(12.0), true},
        {Variant(), false},           {Variant::Null(), false},   {Variant(""), false},
        {Variant("   "), false},      {Variant(12.5f), false},    {Variant(int16_t{300}), false},
        {Variant(true), false},       {Variant::Bytes({}), false}};
    for (const UnitCase& c : units) {
        SCOPED_TRACE(&c - units);
        PropertyBag bag;
        bag.WriteProperty("x", Variant(1.5f));
        bag.WriteProperty("x.Unit", c.stored);
        // Neither 12 nor 32, so a load that left the unit untouched would be noticed. The element
        // is shared by all cases, and each load has to decide the fallback afresh.
        e.nUnit = 99;
        ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
        EXPECT_EQ(e.nUnit, c.statesCode ? 12 : 32);
        EXPECT_EQ(e.FellBackOnLoad(), !c.statesCode);
        if (!c.statesCode) {
            EXPECT_TRUE(e.TransientValue.IsEmpty()) << "the initial value";
        }
    }
}

TEST(DataElementPropertyBag, ValuesThatCannotBeRead)
{
    clsDataElement e = Element("t", 14, 10);
    e.InitialValue = Variant("init");
    // A fallback changes the transient value alone; the persistent value keeps what it held before
    // the load.
    e.PersistentValue = Variant("before");
    PropertyBag none;
    // The load returns true although the entry is missing: falling back is a normal outcome and
    // not a failure.
    ASSERT_TRUE(e.ReadFromPropBag(none, nullptr));
    EXPECT_TRUE(e.TransientValue.SameAs(Variant("init")))
        << "a missing entry falls back to the initial value";
    EXPECT_TRUE(e.PersistentValue.SameAs(Variant("before")));

    PropertyBag emptyText;
    emptyText.WriteProperty("t", Variant(""));
    ASSERT_TRUE(e.ReadFromPropBag(emptyText, nullptr));
    EXPECT_TRUE(e.TransientValue.SameAs(Variant(""))) << "a text element keeps the empty text";

    PropertyBag badHex;
    // G is no hex digit, so the text is no byte string and the element takes its initial value.
    badHex.WriteProperty("b", Variant("0G"));
    clsDataElement b = Element("b", 1, 1);
    b.InitialValue = Variant::Bytes({1});
    ASSERT_TRUE(b.ReadFromPropBag(badHex, nullptr));
    EXPECT_TRUE(b.TransientValue.SameAs(Variant::Bytes({1})));

    // Flags that state no flags word leave the value the device holds lacked, with the usual flags.
    for (const Variant& flags : {Variant("many"), Variant(), Variant::Null(), Variant(""), Variant(0.5),
                                 Variant(1e12), Variant::Bytes({})}) {
        PropertyBag badFlags;
        badFlags.WriteProperty("t", Variant("held"));
        badFlags.WriteProperty("t.Flags", flags);
        // Switched off before each load, so the validity found afterwards must come from the
        // default flags. The readable value "held" is given up as well; with no flags entry at all
        // a load would keep the stored value.
        e.Validity(false);
        EXPECT_TRUE(e.ReadFromPropBag(badFlags, nullptr));
        EXPECT_TRUE(e.Validity());
        EXPECT_TRUE(e.FellBackOnLoad());
        EXPECT_TRUE(e.TransientValue.SameAs(Variant("init")));
    }

    // A text does not depend on a unit: a unit entry that states none gives the initial unit.
    PropertyBag badUnit;
    badUnit.WriteProperty("t", Variant("held"));
    // 300 does not fit a unit code. For a number with an initial unit this would discard the
    // value; the text below is kept.
    badUnit.WriteProperty("t.Unit", Variant(int16_t{300}));
    e.nInitUnit = 7;
    EXPECT_TRUE(e.ReadFromPropBag(badUnit, nullptr));
    EXPECT_EQ(e.nUnit, 7);
    EXPECT_TRUE(e.TransientValue.SameAs(Variant("held")));
}

TEST(DataElementPropertyBag, DataSetSavedAndLoadedByTheRuntime)
{
    tolvane::test::ElementContext saved;
    auto a = saved.Add("G/a");
    a->InitialValue = Variant(4.0f);
    auto t = saved.Add("G/t", 14, 8);
    t->InitialValue = Variant("TAG");
    // Gives the elements their initial values as transient values; the changes to G/a follow after
    // it, or they would be overwritten.
    saved.context.InitNewDataSet();
    EXPECT_TRUE(a->TransientValue.SameAs(Variant(4.0f)));
    a->TransientValue = Variant(5.5f);
    a->nUnit = 21;
    // Validity is set for G/a alone. G/t is saved without it, which is how the last check can tell
    // stored flags from default ones, as the defaults would make it valid.
    a->Validity(true);
    PropertyBag bag;
    saved.context.WriteToPropBag(bag);
    EXPECT_TRUE(a->PersistentValue.SameAs(Variant(5.5f)));

    tolvane::test::ElementContext loaded;
    auto a2 = loaded.Add("G/a");
    auto t2 = loaded.Add("G/t", 14, 8);
    PropertyBag stored = ThroughXml(bag);
    // The loading context gets no initial values, so what its elements hold afterwards comes from
    // the bag.
    loaded.context.ReadFromPropBag(stored);
    EXPECT_TRUE(a2->TransientValue.SameAs(Variant(5.5f)));
    EXPECT_EQ(a2->nUnit, 21);
    EXPECT_TRUE(t2->TransientValue.SameAs(Variant("TAG")));
    EXPECT_TRUE(a2->Validity());
    EXPECT_FALSE(t2->Validity()) << "the stored flags, not the default";
}

TEST(DataElementPropertyBag, AStoredValueThatFailsItsCheckGetsItsInputError)
{
    struct Case {
        const char* what;
        int32_t type;
        Variant stored;
        // 0x4000 stands for a value out of range, 0x2000 for one that is not valid in itself, such
        // as NaN or a date with a time of day, and 0x5000 for a text over its length: FT-101-EXTRA
        // has 12 characters where 8 are allowed. 0 means the check passes or there is no value to
        // check.
        int32_t inputError;
    } const cases[] = {
        {"factor far out of range", 8, Variant(1e30f), 0x4000},
        {"factor below range", 8, Variant(0.05f), 0x4000},
        {"factor in range", 8, Variant(2.5f), 0},
        {"factor not a number", 8, Variant(std::numeric_limits<float>::quiet_NaN()), 0x2000},
        {"text over its length", 14, Variant("FT-101-EXTRA"), 0x5000},
        {"text that fits", 14, Variant("FT-101"), 0},
        {"no value", 8, Variant(), 0},
        {"date in range", 11, Variant::Date(45000.0), 0},
        {"date with a time of day", 11, Variant::Date(45000.5), 0x2000},
        {"date not a number", 11, Variant::Date(std::numeric_limits<double>::quiet_NaN()), 0x2000},
        {"date far after 9999", 11, Variant::Date(1e300), 0x4000},
        {"date far before 100", 11, Variant::Date(-1e300), 0x4000},
        {"date a day after 9999", 11, Variant::Date(2958466.0), 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsDataElement e = Element("G/factor", c.type, 8);
        // With the range 0.1 to 10, 2.5 passes while 0.05 and 1e30 do not. The range has to be set
        // before the check runs.
        if (c.type == 8) e.SetRange(0, Variant(0.1f), Variant(10.0f));
        PropertyBag bag;
        bag.WriteProperty("G/factor", c.stored);
        ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
        // The load takes the value as it is and sets no input error; this separate call judges it.
        // It changes the status and not the value.
        e.CheckLoadedValue(nullptr);
        EXPECT_EQ(e.StatusFlags() & tolvane::StatusBits::InputErrorMask, c.inputError);
        // NaN compares unequal to itself, so the two NaN cases are accepted on the stored value
        // alone.
        const auto* date = c.stored.Get<platform::DateValue>();
        EXPECT_TRUE(e.TransientValue.SameAs(c.stored) ||
                    (c.stored.Get<float>() && std::isnan(*c.stored.Get<float>())) ||
                    (date && std::isnan(date->serial)))
            << "the value stays as stored, to be corrected";
    }
}

// A value stored in a kind its element cannot hold, or holds only by losing what it states, is no value
// of it: the element is lacked as with no value, and the load goes on. A kind it takes as it stands is held.
TEST(DataElementPropertyBag, AValueStoredInAKindItCannotHoldAsItStandsIsLacked)
{
    const runtime::HartUnitTable units;
    struct Case {
        int32_t type;
        Variant stored;
        // Cases added without this member are expected to be lacked; the list of accepted values
        // below sets it to true.
        bool held = false;
    };
    std::vector<Case> cases;
    // Every number type: code and flag bytes, integers, floats, decimals; and the dates.
    for (const int32_t type : {2, 3, 5, 7, 8, 9, 10, 11, 15, 16}) {
        for (const Variant& stored : {Variant("abc"), Variant::Bytes({}), Variant::Bytes({1})})
            cases.push_back({type, stored});
        // A decimal comma is not understood: the text must not be taken for 12.5 or, with the
        // comma skipped, for 125.
        if (type != 10 && type != 11) cases.push_back({type, Variant("12,5")});
    }
    // A Boolean or a date for a number, a Boolean or a number for a date, a fraction for an integer, a
    // number other than True's or False's for a flag: each converts, losing what it stated.
    for (const int32_t type : {2, 3, 5, 7, 8, 9, 11, 15, 16}) cases.push_back({type, Variant(true)});
    for (const Variant& number :
         {Variant(int32_t{45700}), Variant(int32_t{-1}), Variant(2.5f), Variant(3.25)})
        cases.push_back({11, number});
    for (const int32_t type : {2, 7, 8, 9, 15, 16}) cases.push_back({type, Variant::Date(45000)});
    for (const int32_t type : {2, 3, 4, 5, 6, 7, 16}) {
        cases.push_back({type, Variant(12.5)});
        cases.push_back({type, Variant(13.5f)});
        cases.push_back({type, Variant("12.5")});
    }
    cases.push_back({10, Variant(int16_t{5})});
    cases.push_back({10, Variant("7")});
    // Right kind but too large: 300 does not fit the single byte of type 2, and 1e300 in the next
    // line exceeds what a float can hold.
    cases.push_back({2, Variant(int32_t{300})});
    cases.push_back({8, Variant(1e300)});
    // Blanks are no date, although the same blanks are a proper value for a text element.
    cases.push_back({11, Variant("   ")});
    cases.push_back({14, Variant::Bytes({})});
    // A text takes only a text: a Boolean or a number stored for it is not sent as its digits.
    cases.push_back({14, Variant(true)});
    cases.push_back({14, Variant(int32_t{12})});
    cases.push_back({1, Variant(true)});
    // What an element takes as it stands: a whole number in any number kind or as text for an integer,
    // the words and numbers of True and False for a flag, a date or the text of one for a date.
    for (const auto& [type, stored] : std::vector<std::pair<int32_t, Variant>>{{8, Variant("12.5")},
                                                                               {7, Variant(12.0)},
                                                                               {2, Variant(3.0f)},
                                                                               {16, Variant(4294967295.0)},
                                                                               {7, Variant("12")},
                                                                               {5, Variant(int32_t{-7})},
                                                                               {10, Variant(true)},
                                                                               {10, Variant(int16_t{-1})},
                                                                               {10, Variant(" False ")},
                                                                               {11, Variant::Date(45700)},
                                                                               {11, Variant("2025-01-31")},
                                                                               {15, Variant(0.125)},
                                                                               {9, Variant(int16_t{3})}})
        cases.push_back({type, stored, true});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("type " + std::to_string(c.type) + ", case " + std::to_string(i) +
                     (c.held ? ", held" : ", lacked"));
        clsDataElement e = Element("G/factor", c.type, 8);
        e.InitialValue = c.type == 1 ? Variant::Bytes({7}) : Variant(int16_t{1});
        // No unit is stored and the initial unit keeps its default, so the stored value alone
        // decides between held and lacked.
        PropertyBag bag;
        bag.WriteProperty("G/factor", c.stored);
        ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
        EXPECT_EQ(e.FellBackOnLoad(), !c.held);
        EXPECT_TRUE(e.TransientValue.SameAs(c.held ? c.stored : e.InitialValue));
        // HoldingIn judges the element against the bag and has to reach the same verdict as the
        // load; if the two drifted apart, a value could be in use and still be reported as absent.
        EXPECT_EQ(e.HoldingIn(bag, units),
                  c.held ? clsDataElement::Holding::Held : clsDataElement::Holding::None);
    }
    PropertyBag bag;

    // A setting of the DTM's own cannot be lacked: it takes its initial value.
    clsDataElement setting = Element("Retries", 4);
    // Both commands at -1 mean that the device neither supplies nor takes the value. The
    // unreadable 6x is then replaced by the initial value 3 without a mark, since there is nothing
    // to fetch.
    setting.HARTParamReadCommand = -1;
    setting.HARTParamWriteCommand = -1;
    setting.InitialValue = Variant(int32_t{3});
    bag.WriteProperty("Retries", Variant("6x"));
    EXPECT_TRUE(setting.ReadFromPropBag(bag, nullptr));
    EXPECT_TRUE(setting.TransientValue.SameAs(Variant(int32_t{3})));
    EXPECT_FALSE(setting.FellBackOnLoad());
}

// A window that switches the validity for its own display leaves the stored flags as they were when
// it first did so, or as a later load brought them; the other attribute bits are saved as they are.
TEST(DataElementPropertyBag, AValidityAWindowSwitchesForItselfIsNotSaved)
{
    constexpr int32_t kValid = tolvane::StatusBits::Validity;
    constexpr int32_t kInUse = tolvane::StatusBits::InUse;
    struct Case {
        const char* what;
        bool validAtMarking;
        std::optional<int32_t> loaded;  // flags of a project loaded after the marking
        bool shown;                     // what the window switches to
        int32_t saved;
    };
    // In the first case validity is marked as true, the window switches it off, and 0x05000000 is
    // saved all the same. In the third the project loaded after the marking says invalid, which
    // replaces the marked state, so 0x04000000 is saved although the window shows the element.
    const Case cases[] = {
        {"valid, the window hides it", true, std::nullopt, false, kValid | kInUse},
        {"invalid, the window shows it", false, std::nullopt, true, kInUse},
        {"loaded invalid, the window shows it", true, kInUse, true, kInUse},
        {"loaded valid, the window hides it", false, kValid | kInUse, false, kValid | kInUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsDataElement e = Element("Path", 14, 200);
        e.TransientValue = Variant("C:\\datafile.csv");
        e.InUse(true);
        e.Validity(c.validAtMarking);
        // Records the validity as it is now, so it has to come before the window's own switch;
        // called after it, the displayed state would be saved.
        e.KeepStoredValidity();
        if (c.loaded) {
            PropertyBag project;
            project.WriteProperty("Path", Variant("/tmp/f.csv"));
            project.WriteProperty("Path.Flags", Variant(*c.loaded));
            ASSERT_TRUE(e.ReadFromPropBag(project, nullptr));
        }
        e.Validity(c.shown);
        // If this call recorded the validity again, the first case would keep the hidden state and
        // save 0x04000000 instead of 0x05000000.
        e.KeepStoredValidity();  // a second window changes nothing
        PropertyBag bag;
        ASSERT_TRUE(e.WriteToPropBag(bag, nullptr));
        EXPECT_EQ(platform::CLng(bag.ReadProperty("Path.Flags")), c.saved);
        EXPECT_EQ(e.Validity(), c.shown) << "the window's display stays";
    }
}

TEST(DataElementPropertyBag, WhatTheProjectLacksFallsBackToTheInitialValueInTheInitialUnit)
{
    struct Case {
        const char* what;
        int32_t type;
        // An initial unit other than 0 means the number depends on its unit, so a missing unit
        // entry makes the value unusable. With 0 the value stands without the entry.
        uint8_t initUnit;
        std::vector<const char*> entries;  // of "value", "unit", "flags"
        bool fellBack;
    } const cases[] = {
        {"all three entries", 8, 19, {"value", "unit", "flags"}, false},
        {"no flags: the stored value in its stored unit", 8, 19, {"value", "unit"}, false},
        {"a number without its unit", 8, 19, {"value", "flags"}, true},
        {"a double without its unit", 9, 19, {"value", "flags"}, true},
        {"an integer with a unit, without it", 5, 43, {"value", "flags"}, true},
        {"a value without unit of its own, without the entry", 5, 0, {"value", "flags"}, false},
        {"a text without the unit entry", 14, 0, {"value", "flags"}, false},
        {"no value, its unit stored", 8, 19, {"unit", "flags"}, true},
        {"nothing stored", 8, 19, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Variant initial = c.type == 14 ? Variant("INIT") : Variant(int16_t{4});
        const Variant stored = c.type == 14 ? Variant("TAG") : Variant(int16_t{540});
        PropertyBag bag;
        // The copy into a std::string makes the comparisons below compare characters; two const
        // char* would be compared by address.
        for (const std::string entry : c.entries) {
            if (entry == "value") bag.WriteProperty("G/v", stored);
            if (entry == "unit") bag.WriteProperty("G/v.Unit", Variant(uint8_t{57}));
            if (entry == "flags") bag.WriteProperty("G/v.Flags", Variant(int32_t{0x05000000}));
        }
        clsDataElement e = Element("G/v", c.type, 4);
        e.InitialValue = initial;
        e.nInitUnit = c.initUnit;
        e.PersistentValue = Variant("before");
        ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
        EXPECT_EQ(e.FellBackOnLoad(), c.fellBack);
        EXPECT_TRUE(e.TransientValue.SameAs(c.fellBack ? initial : stored));
        EXPECT_TRUE(e.PersistentValue.SameAs(c.fellBack ? Variant("before") : stored));
        const bool unitStored =
            std::find(c.entries.begin(), c.entries.end(), std::string("unit")) != c.entries.end();
        // When the value falls back, a stored unit is dropped with it. In the case with a unit but
        // no value the result is 4 in unit 19; keeping 57 would turn the initial value into a
        // different quantity.
        EXPECT_EQ(e.nUnit, unitStored && !c.fellBack ? 57 : c.initUnit)
            << "the initial value is stated in the initial unit";
    }
}

TEST(DataElementPropertyBag, AFallBackLastsUntilTheElementIsGivenAValueOfItsOwn)
{
    clsDataElement e = Element("G/v", 8);
    e.InitialValue = Variant(0.15f);
    e.nInitUnit = 19;
    PropertyBag none;
    ASSERT_TRUE(e.ReadFromPropBag(none, nullptr));
    ASSERT_TRUE(e.FellBackOnLoad());

    // The argument tells an announced value (true) from a conversion the fallback goes along with
    // (false). Announcing the value the element already fell back to leaves the mark in place.
    e.FollowFallBack(true);
    EXPECT_TRUE(e.FellBackOnLoad()) << "an announcement without a new value";
    e.TransientValue = Variant(540.0f);
    e.nUnit = 57;
    // This call makes 540 in unit 57 the new form of the fallback value. Without it the
    // announcement that follows would find 540 in place of 0.15 and take it for a value of the
    // element's own.
    e.FollowFallBack(false);
    EXPECT_TRUE(e.FellBackOnLoad()) << "a conversion it follows";
    e.FollowFallBack(true);
    EXPECT_TRUE(e.FellBackOnLoad()) << "the converted value announced again";
    e.TransientValue = Variant(600.0f);
    e.FollowFallBack(true);
    EXPECT_FALSE(e.FellBackOnLoad()) << "a value of its own";

    PropertyBag stored;
    stored.WriteProperty("G/v", Variant(1.0f));
    stored.WriteProperty("G/v.Unit", Variant(uint8_t{57}));
    // Falls back once more first, so that the mark is set when the load of the stored entries has
    // to clear it.
    ASSERT_TRUE(e.ReadFromPropBag(none, nullptr));
    ASSERT_TRUE(e.ReadFromPropBag(stored, nullptr));
    EXPECT_FALSE(e.FellBackOnLoad()) << "each load decides anew";
}

TEST(DataElementPropertyBag, AStoredValidityIsTheProjectsWordUntilTheDataSetSetsIt)
{
    clsDataElement e = Element("G/v", 8);
    EXPECT_TRUE(e.ValidityDecided()) << "a new element's validity is its definition's";
    PropertyBag bag;
    // Only flags are stored. The value falls back, yet the flags word 0 is still read and makes
    // the element invalid.
    bag.WriteProperty("G/v.Flags", Variant(int32_t{0}));
    ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
    EXPECT_FALSE(e.Validity());
    EXPECT_FALSE(e.ValidityDecided());
    // Setting false repeats what the project already states and still counts as a decision: the
    // call matters, not a change of the value. The load inside the loop makes the validity
    // undecided again for each round.
    for (const bool valid : {false, true}) {
        ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
        e.Validity(valid);
        EXPECT_TRUE(e.ValidityDecided()) << valid;
    }
}

// The mark of a value the project lacks is the needed bit: saved with the element and loaded again,
// until the element is given a value of its own.
TEST(DataElementPropertyBag, AFallBackIsSavedAndLoadedWithItsMarkUntilTheElementHasAValueOfItsOwn)
{
    struct Case {
        const char* what;
        int16_t readCommand;
        int16_t writeCommand;
        bool marked;
    } const cases[] = {
        {"a device value", 128, 128, true},
        {"read only", 0, -1, true},
        {"the DTM's own value: there is nothing to obtain", -1, -1, false},
    };
    // One command other than -1 is enough to make the value a device value: the read only case has
    // read command 0 and no write command, and is marked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsDataElement e = Element("G/v", 8);
        e.HARTParamReadCommand = c.readCommand;
        e.HARTParamWriteCommand = c.writeCommand;
        e.InitialValue = Variant(4.0f);
        PropertyBag none;
        ASSERT_TRUE(e.ReadFromPropBag(none, nullptr));
        EXPECT_EQ(e.FellBackOnLoad(), c.marked);

        PropertyBag saved;
        ASSERT_TRUE(e.WriteToPropBag(saved, nullptr));
        EXPECT_EQ(platform::CLng(saved.ReadProperty("G/v.Flags")) & tolvane::StatusBits::Needed,
                  c.marked ? tolvane::StatusBits::Needed : 0);
        // This element gets no initial value, so the 4.0 it holds after the load must come from
        // the saved entry, and its mark from the saved needed bit.
        clsDataElement loaded = Element("G/v", 8);
        loaded.HARTParamReadCommand = c.readCommand;
        loaded.HARTParamWriteCommand = c.writeCommand;
        ASSERT_TRUE(loaded.ReadFromPropBag(saved = ThroughXml(saved), nullptr));
        EXPECT_EQ(loaded.FellBackOnLoad(), c.marked) << "loaded again";
        EXPECT_TRUE(loaded.TransientValue.SameAs(Variant(4.0f)));
        loaded.FollowFallBack(true);
        EXPECT_EQ(loaded.FellBackOnLoad(), c.marked) << "announced with the value it was saved with";

        // 3.98 differs from the saved 4.0, so the announcement ends the fallback and the next save
        // writes the flags without the needed bit.
        loaded.TransientValue = Variant(3.98f);
        loaded.FollowFallBack(true);
        EXPECT_FALSE(loaded.FellBackOnLoad()) << "a value of its own";
        PropertyBag again;
        ASSERT_TRUE(loaded.WriteToPropBag(again, nullptr));
        EXPECT_EQ(platform::CLng(again.ReadProperty("G/v.Flags")) & tolvane::StatusBits::Needed, 0);
    }
}

// A value stored with no value (Empty, Null) is no value of any kind, and an empty text none of a
// number, a date or a byte string: the element takes its initial value, marked as lacked where the
// device holds it, and the project counts as lacking it. A text stored as an empty text or as blanks is
// the person's own text.
TEST(DataElementPropertyBag, AValueStoredWithNoValueIsLackedAndATextStoredEmptyIsHeld)
{
    const runtime::HartUnitTable units;
    struct Case {
        const char* what;
        int32_t type;
        Variant stored;
        bool held;
    };
    // Type 14 is left out of the loop because an empty text is a value for it; its four cases are
    // added one by one.
    std::vector<Case> cases;
    for (const int32_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16}) {
        cases.push_back({"Empty", type, Variant(), false});
        cases.push_back({"empty text", type, Variant(""), false});
        cases.push_back({"Null", type, Variant::Null(), false});
    }
    cases.push_back({"a text stored Empty", 14, Variant(), false});
    cases.push_back({"a text stored Null", 14, Variant::Null(), false});
    cases.push_back({"an empty text", 14, Variant(""), true});
    cases.push_back({"a text of blanks", 14, Variant("    "), true});
    for (const bool device : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " of type " + std::to_string(c.type) +
                         (device ? "" : ", the DTM's own"));
            PropertyBag bag;
            bag.WriteProperty("G/v", c.stored);
            // Unit and flags are both stated properly, so the outcome depends on the value entry
            // alone.
            bag.WriteProperty("G/v.Unit", Variant(uint8_t{0}));
            bag.WriteProperty("G/v.Flags", Variant(int32_t{0x05000000}));
            clsDataElement e = Element("G/v", c.type, 4);
            e.HARTParamReadCommand = device ? 128 : -1;
            e.HARTParamWriteCommand = device ? 128 : -1;
            // Each kind gets an initial value it can hold, four bytes for the byte string to match
            // the length 4.
            e.InitialValue = c.type == 1 ? Variant::Bytes({1, 2, 3, 4}) : Variant(int16_t{3});
            ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
            EXPECT_TRUE(e.TransientValue.SameAs(c.held ? c.stored : e.InitialValue));
            EXPECT_EQ(e.FellBackOnLoad(), device && !c.held);
            // HoldingIn answers by the stored value alone, for a device value and the DTM's own
            // alike. The mark and LackedAsStored also need the element to belong to the device.
            EXPECT_EQ(e.HoldingIn(bag, units) != clsDataElement::Holding::None, c.held);
            EXPECT_EQ(tolvane::LackedAsStored(e, bag, units), device && !c.held) << "no change to save";
        }
    }
}

// A needed bit the project states for a header, an object's container, a command or the DTM's own
// value marks nothing: only a setting the device holds can be lacked.
TEST(DataElementPropertyBag, OnlyASettingOfTheDeviceTakesTheMarkOfALackedValue)
{
    struct Case {
        const char* what;
        int32_t type;
        int16_t command;
        int32_t mode;
        bool internal;
        bool marked;
    } const cases[] = {
        {"a setting of the device", 8, 128, 0x13, false, true}, {"a header", 1, 128, 0x10, true, false},
        {"an object's container", 0, 128, 0x3, false, false},   {"a command", 2, 128, 0x4, false, false},
        {"the DTM's own value", 8, -1, 0x10, false, false},
    };
    // The first case shows that the stored bit is enough to mark a setting, since its value 3 is
    // readable and its unit is present. The others carry the same bit and differ in type, mode,
    // command or the internal flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyBag bag;
        bag.WriteProperty("G/v", c.type == 1 ? Variant("5C05210104") : Variant(int16_t{3}));
        bag.WriteProperty("G/v.Unit", Variant(uint8_t{0}));
        bag.WriteProperty("G/v.Flags", Variant(int32_t{0x05000000 | tolvane::StatusBits::Needed}));
        // The header's text of ten hex digits is five bytes, hence the length 5.
        clsDataElement e = Element("G/v", c.type, c.type == 1 ? 5 : 4);
        e.HARTParamReadCommand = c.command;
        e.HARTParamWriteCommand = c.command;
        e.ElementMode = c.mode;
        e.Internal(c.internal);
        e.InitialValue = c.type == 1 ? Variant::Bytes({0x5C, 0x05, 0x21, 0x00, 0x00}) : Variant();
        ASSERT_TRUE(e.ReadFromPropBag(bag, nullptr));
        EXPECT_EQ(e.FellBackOnLoad(), c.marked);
    }
}

// An element the project holds no entry of takes what a load gives it: a save leaves it out while it
// stays so, and writes it once it changed or the project holds it.
TEST(DataElementPropertyBag, AnElementTheProjectNeverHeldIsNotSavedWhileItStaysAsTheLoadGaveIt)
{
    clsDataElement header = Element("G/header", 1, 5);
    header.Internal(true);
    header.InitialValue = Variant::Bytes({0x5C, 0x05, 0x21, 0x00, 0x00});
    PropertyBag project;
    project.WriteProperty("other", Variant(int16_t{1}));
    ASSERT_TRUE(header.ReadFromPropBag(project, nullptr));
    // Tells the element which entries the project holds. It comes after the load, so that what the
    // load gave can serve as the state to compare with at the next save.
    header.KeptBy(project);
    PropertyBag saved = project;
    ASSERT_TRUE(header.WriteToPropBag(saved, nullptr));
    EXPECT_EQ(saved, project) << "nothing written";

    header.TransientValue = Variant::Bytes({0x5C, 0x05, 0x21, 0x01, 0x04});
    ASSERT_TRUE(header.WriteToPropBag(saved, nullptr));
    EXPECT_TRUE(saved.ReadProperty("G/header").SameAs(Variant("5C05210104"))) << "the device's header";
    // From here on the project counts as holding the header. Going back to the initial value
    // therefore no longer suppresses the save, and without the write the old 5C05210104 would stay
    // in the project.
    header.KeptBy(saved);
    header.TransientValue = header.InitialValue;
    PropertyBag again = saved;
    ASSERT_TRUE(header.WriteToPropBag(again, nullptr));
    EXPECT_TRUE(again.ReadProperty("G/header").SameAs(Variant("5C05210000"))) << "the project holds it now";

    // The same steps with a setting of the device. It is unchanged since the load too, but its
    // needed bit has to reach the project, so it is written.
    clsDataElement lacked = Element("G/v", 8);
    lacked.InitialValue = Variant(4.0f);
    ASSERT_TRUE(lacked.ReadFromPropBag(project, nullptr));
    lacked.KeptBy(project);
    PropertyBag marked = project;
    ASSERT_TRUE(lacked.WriteToPropBag(marked, nullptr));
    EXPECT_EQ(platform::CLng(marked.ReadProperty("G/v.Flags")) & tolvane::StatusBits::Needed,
              tolvane::StatusBits::Needed)
        << "a lacked value is saved with its mark";
}

// A header's flags line states nothing: the load gives the header the usual flags, and a save leaves the
// line as the project states it, whatever it holds; without a line the save writes the usual flags.
TEST(DataElementPropertyBag, AHeadersFlagsLineIsSavedAsTheProjectStatesIt)
{
    // The list mixes words that would make the header invalid, such as 0, with entries that are no
    // flags word, a text and a fraction. All of them must come out of the save as they went in.
    const Variant stated[] = {Variant(int32_t{0}), Variant(int16_t{0}), Variant(int32_t{0x01000000}),
                              Variant("no flags"), Variant(2.5)};
    for (const Variant& flags : stated) {
        SCOPED_TRACE(platform::CStr(flags));
        clsDataElement header = Element("G/header", 1, 5);
        header.Internal(true);
        header.InitialValue = Variant::Bytes({0x5C, 0x05, 0x21, 0x00, 0x00});
        PropertyBag project;
        project.WriteProperty("G/header", Variant("5C05210000"));
        project.WriteProperty("G/header.Unit", Variant(uint8_t{0}));
        project.WriteProperty("G/header.Flags", flags);
        ASSERT_TRUE(header.ReadFromPropBag(project, nullptr));
        EXPECT_TRUE(header.Validity());
        // The element now has the usual flags while the project may state 0; that must not count
        // as a change, or merely opening a project would give it something to save.
        EXPECT_FALSE(header.SavedEntriesDiffer(project));
        // The save goes into a copy of the project, so a line that is left alone is still there to
        // compare.
        PropertyBag saved = project;
        ASSERT_TRUE(header.WriteToPropBag(saved, nullptr));
        EXPECT_TRUE(saved.SameEntry("G/header.Flags", project));
    }
    clsDataElement header = Element("G/header", 1, 5);
    header.Internal(true);
    header.InitialValue = Variant::Bytes({0x5C, 0x05, 0x21, 0x00, 0x00});
    // This project has the header's value but no flags line, so there is nothing to preserve and
    // the save writes validity and in use, 0x01000000 + 0x04000000.
    PropertyBag project;
    project.WriteProperty("G/header", Variant("5C05210000"));
    ASSERT_TRUE(header.ReadFromPropBag(project, nullptr));
    PropertyBag saved = project;
    ASSERT_TRUE(header.WriteToPropBag(saved, nullptr));
    EXPECT_EQ(platform::CLng(saved.ReadProperty("G/header.Flags")), 0x05000000);
}
