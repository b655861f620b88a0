/*
 * Checks how clsDataElement keeps its state in one status word, and the behaviour that depends on
 * it: which elements are uploaded, downloaded or run as commands. The word is split in two:
 * attribute bits, such as Validity and InUse, change only through their own accessors, while
 * StatusFlags, SetStatusFlag and ClearStatusFlag reach the rest. Initialisation, range pairs and
 * name registrations are covered as well. Each test builds its own elements, but the steps inside
 * a test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "tolvane/datamodel/clsDataElement.h"

using tolvane::clsDataElement;
namespace StatusBits = tolvane::StatusBits;

TEST(DataElementStatus, NewElementIsEmpty)
{
    clsDataElement e;
    EXPECT_EQ(e.StatusWord(), 0);
    EXPECT_TRUE(e.TransientValue.IsEmpty());
    EXPECT_EQ(e.SelectedList(), 0);
    EXPECT_FALSE(e.IsUnit());
    EXPECT_FALSE(e.IsCoupled());
    EXPECT_EQ(e.ControlType(), tolvane::ctltNone);
}

TEST(DataElementStatus, StatusFlagsNeverTouchAttributeBits)
{
    clsDataElement e;
    e.Validity(true);
    e.InUse(true);
    e.StatusFlags(0);
    EXPECT_TRUE(e.Validity());
    EXPECT_EQ(e.StatusWord() & StatusBits::InUse, StatusBits::InUse);

    e.StatusFlags(-1);
    // All 32 bits were offered; bits 24 to 27 are missing from the result because they hold the
    // attributes. ParamOptional therefore stays False.
    EXPECT_EQ(e.StatusFlags(), static_cast<int32_t>(0xF0FFFFFFu));
    EXPECT_FALSE(e.ParamOptional());

    clsDataElement f;
    f.SetStatusFlag(-1);
    EXPECT_EQ(f.StatusWord() & StatusBits::AttributeMask, 0);
    f.Validity(true);
    // The mask asks for every bit to be cleared, so Validity surviving shows that clearing is
    // filtered just as setting is.
    f.ClearStatusFlag(-1);
    EXPECT_EQ(f.StatusWord(), StatusBits::Validity);
    EXPECT_EQ(f.StatusFlags(), 0) << "StatusFlags never returns an attribute bit";
}

TEST(DataElementStatus, RuntimeInterfaceSeesNoAttributeBits)
{
    clsDataElement e;
    runtime::IPrivateDataElement& r = e;
    e.Validity(true);
    e.SetStatusFlag(0x30000);
    EXPECT_EQ(r.GetStatusFlags(), 0x30000);
    r.LetStatusFlags(0);
    EXPECT_TRUE(e.Validity());
    EXPECT_EQ(e.StatusFlags(), 0);
}

TEST(DataElementStatus, InUseFollowsOptional)
{
    clsDataElement e;
    // The status word of a new element is 0, so this True comes from the element not being
    // optional, not from a stored bit.
    EXPECT_TRUE(e.InUse()) << "an element that is not optional is in use";
    e.ParamOptional(true);
    EXPECT_FALSE(e.InUse());
    e.InUse(true);
    EXPECT_TRUE(e.InUse());
    e.InUse(false);
    EXPECT_FALSE(e.InUse());
}

TEST(DataElementStatus, OptSelectable)
{
    clsDataElement plain;
    // Setting selectable makes the element optional too; the second half shows that the reverse
    // does not hold.
    plain.ParamOptSelectable(true);
    EXPECT_TRUE(plain.ParamOptional());
    EXPECT_TRUE(plain.ParamOptSelectable());

    clsDataElement optional;
    optional.ParamOptional(true);
    EXPECT_FALSE(optional.ParamOptSelectable());
    optional.ParamOptSelectable(true);
    optional.ParamOptSelectable(false);
    EXPECT_TRUE(optional.ParamOptional()) << "clearing selectable leaves the element optional";
    EXPECT_FALSE(optional.ParamOptSelectable());
}

TEST(DataElementStatus, SingleBits)
{
    clsDataElement e;
    e.ParamDynamic(true);
    EXPECT_EQ(e.StatusFlags(), StatusBits::Dynamic);
    e.ParamDynamic(false);
    EXPECT_EQ(e.StatusWord(), 0);
}

TEST(DataElementStatus, CommErrorIsNormalised)
{
    struct Case {
        int32_t code;
        int32_t expected;
    };
    // The code sits in bits 16 to 19. The cases up to 9 come back unchanged, 0xA and 0xE give 0,
    // and 0xF becomes 2.
    const Case cases[] = {{0, 0},       {0x10000, 0x10000}, {0x50000, 0x50000}, {0x90000, 0x90000},
                          {0xA0000, 0}, {0xE0000, 0},       {0xF0000, 0x20000}};
    for (const Case& c : cases) {
        clsDataElement e;
        // The two extra bits lie on either side of the code field: 0x50000 becomes 0x154000 and
        // must still be read as 0x50000.
        e.StatusFlags(c.code | 0x4000 | 0x100000);
        EXPECT_EQ(e.GetCommErrorOfStatusFlag(), c.expected) << std::hex << c.code;
    }
}

TEST(DataElementStatus, TransferSelection)
{
    clsDataElement e;
    e.ElementMode = 3;
    e.RequiredUserLevel = 0;
    e.Validity(true);
    EXPECT_TRUE(e.IsUploadParam(nullptr));
    EXPECT_TRUE(e.IsDownloadParam(nullptr));

    // Only the download depends on the user level: 0 is below the required 2, yet the upload is
    // still allowed.
    e.RequiredUserLevel = 2;  // no context: user level 0
    EXPECT_FALSE(e.IsDownloadParam(nullptr));
    EXPECT_TRUE(e.IsUploadParam(nullptr));

    // The level goes back to 0 so that the refusals below can only come from the optional element
    // not being in use.
    e.RequiredUserLevel = 0;
    e.ParamOptional(true);
    EXPECT_FALSE(e.IsDownloadParam(nullptr)) << "optional and not in use";
    EXPECT_FALSE(e.IsUploadParam(nullptr));

    clsDataElement cmd;
    cmd.ElementMode = 4;
    cmd.ParamOptional(true);
    EXPECT_TRUE(cmd.IsDeviceCommand(nullptr)) << "validity and in-use are not asked";
    cmd.RequiredUserLevel = 1;
    EXPECT_FALSE(cmd.IsDeviceCommand(nullptr));
}

TEST(DataElementStatus, InitNew)
{
    clsDataElement e;
    // All values differ, so the source of each result is clear: 7 is copied to the transient
    // value, 3 and 4 are dropped, and unit 32 replaces 33.
    e.InitialValue = platform::Variant(int32_t{7});
    e.DeviceValue = platform::Variant(int32_t{3});
    e.PersistentValue = platform::Variant(int32_t{4});
    e.nInitUnit = 32;
    e.nUnit = 33;
    EXPECT_TRUE(e.InitNew(nullptr, {}));
    EXPECT_TRUE(e.TransientValue.SameAs(platform::Variant(int32_t{7})));
    EXPECT_TRUE(e.DeviceValue.IsEmpty());
    EXPECT_TRUE(e.PersistentValue.IsEmpty());
    EXPECT_EQ(e.nUnit, 32);
}

TEST(DataElementStatus, RangePairs)
{
    using platform::Variant;
    clsDataElement e;
    Variant lo, hi;
    EXPECT_FALSE(e.GetRange(0, lo, hi));
    // A negative index is ignored without an error and stores nothing.
    e.SetRange(-1, Variant(int32_t{1}), Variant(int32_t{2}));
    EXPECT_FALSE(e.GetRange(0, lo, hi));

    e.SetRange(0, Variant(int32_t{0}), Variant(int32_t{10}));
    e.SetRange(1, Variant(int32_t{20}), Variant(int32_t{30}));
    // One bound is enough for a pair to exist; it counts as absent only when both are Empty.
    e.SetRange(2, Variant(), Variant(int32_t{50}));
    ASSERT_TRUE(e.GetRange(2, lo, hi));
    EXPECT_TRUE(lo.IsEmpty());
    EXPECT_TRUE(hi.SameAs(Variant(int32_t{50})));

    e.SetRange(0, Variant(), Variant());  // remove pair 0: pairs 1 and 2 move down
    ASSERT_TRUE(e.GetRange(0, lo, hi));
    EXPECT_TRUE(lo.SameAs(Variant(int32_t{20})));
    ASSERT_TRUE(e.GetRange(1, lo, hi));
    EXPECT_TRUE(hi.SameAs(Variant(int32_t{50})));
    EXPECT_FALSE(e.GetRange(2, lo, hi));
    // hi was 50 after the previous call, so a failed lookup has to empty its outputs, not leave
    // old bounds in them.
    EXPECT_TRUE(lo.IsEmpty() && hi.IsEmpty());

    // Pairs 0 and 1 are left, so storing at 5 grows the list over 2 to 4.
    e.SetRange(5, Variant(int32_t{1}), Variant());
    EXPECT_FALSE(e.GetRange(4, lo, hi)) << "the grown entries are empty";
    EXPECT_TRUE(e.GetRange(5, lo, hi));
}

TEST(DataElementStatus, Registrations)
{
    clsDataElement e;
    e.AddUnitDependedParameter("a");  // not a unit element: ignored
    e.IsUnit(true);
    e.AddUnitDependedParameter("G/a");
    e.AddUnitDependedParameter("g/A");  // same key ignoring case
    EXPECT_EQ(e.UnitDependentNames().size(), 1u);
    EXPECT_TRUE(e.IsInUnitDependendCollection("G/a"));
    EXPECT_FALSE(e.IsInUnitDependendCollection("g/A")) << "the check compares case-sensitively";
    // Removing a name that was not registered is no error.
    e.RemoveUnitDependedParameter("unknown");
    e.IsUnit(false);
    // Asking a non-unit element throws, whereas adding a name to one, as at the start, is silently
    // ignored.
    EXPECT_THROW(e.IsInUnitDependendCollection("G/a"), platform::VbError);
    e.IsUnit(true);
    EXPECT_FALSE(e.IsInUnitDependendCollection("G/a")) << "IsUnit False dropped the registrations";

    EXPECT_FALSE(e.IsCoupled());
    e.AddCoupledParameter("x");
    // Removal ignores case, so "X" takes out "x". IsCoupled looks at whether the collection
    // exists, not at its count.
    e.RemoveCoupledParameter("X");
    EXPECT_TRUE(e.IsCoupled()) << "the collection stays after its last name went";
}
