/*
 * Calls ApplyElementChange on elements of a freshly built data model and checks what follows from
 * the change: derived and mirrored values, status flags passed on to group members, elements
 * switched off, and refreshes of the navigation tree. The result depends on the source element's
 * values and flags, the online state and the depth argument, so a test sets these first and makes
 * the call last. Results are read back from the affected elements and from the names recorded by a
 * page that is registered with the GUI manager.
 */
#include <gtest/gtest.h>

#include "runtime/IPrivateGUI.h"
#include "runtime/ProcessManager.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelRuntimeRig.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::DataModelHelpers::ApplyElementChange;
using tolvane::test::ModelContext;
using tolvane::test::RecordingPage;

namespace {

// A model context with the complete model created and one recording page listening. The page is
// built by its member initializer, so it exists before the constructor body registers it, and it
// can use the context because the base class is constructed first.
struct Built : ModelContext {
    Built()
    {
        // The model is created before the page is registered, so nothing announced during creation
        // can reach the page and be counted by Heard.
        model->CreateModel(context);
        context.GUIManager().RegisterGUI("page", page, true);
    }
    // Counts exact matches of the name, so a test can tell one announcement from a repeated one as
    // well as from none.
    int Heard(const std::string& name) const
    {
        return static_cast<int>(std::count(page->names.begin(), page->names.end(), name));
    }
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>(context.Parameters());
};

}  // namespace

TEST(ElementChange, HardwareRevisionText)
{
    Built m;
    auto hardRev = m.Element("UC000/HardRev");
    // The text is the number divided by 8, a dot and the lowest three bits: 42 is 5 * 8 + 2 and
    // gives "5.2", 10 is 1 * 8 + 2 and gives "1.2". The two values also differ in integer type,
    // which must not matter.
    hardRev->DeviceValue = Variant(uint8_t(42));
    hardRev->TransientValue = Variant(int16_t(10));
    // An Empty value has to stay Empty in the text element and not turn into a text for zero.
    hardRev->PersistentValue = Variant();
    hardRev->StatusFlags(0x30004);
    // Depth 3 shows that this derived text is not bound to depth 1, as the tag and address mirrors
    // below are.
    ApplyElementChange(hardRev, m.context, 3);

    auto text = m.Element("HardRevStr");
    EXPECT_TRUE(text->DeviceValue.SameAs(Variant("5.2")));
    EXPECT_TRUE(text->TransientValue.SameAs(Variant("1.2")));
    EXPECT_TRUE(text->PersistentValue.IsEmpty());
    EXPECT_EQ(text->StatusFlags(), 0x30004);
    EXPECT_EQ(m.Heard("HardRevStr"), 1);
}

TEST(ElementChange, TagMirrorsOnlyOfflineAndAtDepthOne)
{
    struct Case {
        const char* changed;
        const char* mirror;
        bool online;
        int depth;
        bool copies;
    };
    // The rows cover both directions of each pair. From "~/Tag" or "~/Address" the copy needs
    // offline and depth 1; from the command element it also happens online at depth 1. Depth 0 and
    // depth 2 copy nothing.
    const Case cases[] = {
        {"~/Tag", "p14004_32_hart_tag/p14004_32_hart_tag", false, 1, true},
        {"~/Tag", "p14004_32_hart_tag/p14004_32_hart_tag", true, 1, false},
        {"~/Tag", "p14004_32_hart_tag/p14004_32_hart_tag", false, 0, false},
        {"~/Tag", "p14004_32_hart_tag/p14004_32_hart_tag", false, 2, false},
        {"p14004_32_hart_tag/p14004_32_hart_tag", "~/Tag", true, 1, true},
        {"p14004_32_hart_tag/p14004_32_hart_tag", "~/Tag", false, 0, false},
        {"~/Address", "UC006", false, 1, true},
        {"~/Address", "UC006", true, 1, false},
        {"UC006", "~/Address", true, 1, true},
        {"UC006", "~/Address", false, 2, false},
    };
    for (const Case& c : cases) {
        // A new model for each row, since a value mirrored by an earlier row would otherwise look
        // like a copy made by this one.
        Built m;
        m.Parameters().SetOnline(c.online);
        auto changed = m.Element(c.changed);
        changed->TransientValue = Variant("T1");
        changed->DeviceValue = Variant("D1");
        ApplyElementChange(changed, m.context, c.depth);
        auto mirror = m.Element(c.mirror);
        // Both values must have arrived to count as copied. A copy of just one would read as "not
        // copied", so the announcement count below is needed to back up the negative rows.
        const bool copied =
            mirror->TransientValue.SameAs(Variant("T1")) && mirror->DeviceValue.SameAs(Variant("D1"));
        EXPECT_EQ(copied, c.copies) << c.changed << " online " << c.online << " depth " << c.depth;
        EXPECT_EQ(m.Heard(c.mirror), c.copies ? 1 : 0) << c.changed;
    }
}

TEST(ElementChange, AddressCommandCopiesItsStatusTheAddressOnlyItsValues)
{
    Built m;
    auto uc006 = m.Element("UC006");
    uc006->TransientValue = Variant(int16_t(3));
    uc006->StatusFlags(0x20000);
    ApplyElementChange(uc006, m.context, 1);
    // From the command element to the address the flags travel with the values.
    EXPECT_EQ(m.Element("~/Address")->StatusFlags(), 0x20000);

    // A second model, because the first call has already changed both elements of the pair.
    Built n;
    auto address = n.Element("~/Address");
    address->TransientValue = Variant(int16_t(4));
    address->StatusFlags(0x8);
    ApplyElementChange(address, n.context, 1);
    EXPECT_TRUE(n.Element("UC006")->TransientValue.SameAs(Variant(int16_t(4))));
    // The address carries 0x8, yet the command element keeps its own 0: in this direction the
    // value is copied and the status is not.
    EXPECT_EQ(n.Element("UC006")->StatusFlags(), 0);
}

TEST(ElementChange, GroupCommunicationErrorReachesMembersThatAreNotUploadAndDownload)
{
    Built m;
    m.Parameters().SetOnline(true);
    auto group = m.Element("p14004_32_hart_tag/");
    auto header = m.Element("p14004_32_hart_tag/header");
    auto member = m.Element("p14004_32_hart_tag/p14004_32_hart_tag");
    // The member starts with 0x10004 so that the test can see flags being merged: 0x20000 has to
    // be added from the group's 0x30000 while the member's own 0x4 survives, giving 0x30004.
    member->StatusFlags(0x10004);
    auto both =
        tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "p14004_32_hart_tag/both", Variant(), 2, 1);
    // Mode 3 is what marks this member as the exception; it lies under the same group prefix as
    // the other two, and its flags must stay 0.
    both->ElementMode = 3;
    group->StatusFlags(0x30000);

    ApplyElementChange(group, m.context, 1);
    EXPECT_EQ(member->StatusFlags(), 0x30004);
    EXPECT_EQ(header->StatusFlags(), 0x30000);
    EXPECT_EQ(both->StatusFlags(), 0);
    EXPECT_EQ(group->StatusFlags(), 0x30000);

    // Forgets the announcements of the first call. The second call finds the member already
    // carrying the group's flags, so nothing changes and nothing may be announced.
    m.page->names.clear();
    ApplyElementChange(group, m.context, 1);
    EXPECT_EQ(m.Heard("p14004_32_hart_tag/p14004_32_hart_tag"), 0) << "an unchanged member is not announced";

    // A group without flags at depth 2 must leave the member's earlier 0x30004 alone.
    group->StatusFlags(0);
    ApplyElementChange(group, m.context, 2);
    EXPECT_EQ(member->StatusFlags(), 0x30004) << "only at depth 1";
}

TEST(ElementChange, IdentityReadTakesTheAddressAsDeviceValue)
{
    Built m;
    m.Parameters().SetOnline(true);
    auto address = m.Element("~/Address");
    address->TransientValue = Variant(int16_t(7));
    auto uc000 = m.Element("UC000/");
    // With clear status flags on the group, the address's transient value 7 is taken over as its
    // device value.
    ApplyElementChange(uc000, m.context, 1);
    EXPECT_TRUE(address->DeviceValue.SameAs(Variant(int16_t(7))));

    address->TransientValue = Variant(int16_t(8));
    // The transient value is now 8, but with 0x10000 set on the group the device value has to stay
    // at the 7 of the last good read.
    uc000->StatusFlags(0x10000);
    ApplyElementChange(uc000, m.context, 1);
    EXPECT_TRUE(address->DeviceValue.SameAs(Variant(int16_t(7)))) << "not after a communication error";
}

TEST(ElementChange, OptionalElementNotImplementedIsSwitchedOffOnlyDuringAnUploadAtDepthOne)
{
    enum Transfer { None, Upload };
    struct Case {
        bool online;
        int depth;
        bool autoSwitch;
        Transfer transfer;
        int status;
        bool inUseAfter;
    };
    // The first row meets every condition and is the one that ends with the element out of use.
    // Each further row changes exactly one condition: online, depth, autoSwitch, transfer or
    // status flag.
    const Case cases[] = {
        {true, 1, true, Upload, 0x100000, false}, {false, 1, true, Upload, 0x100000, true},
        {true, 2, true, Upload, 0x100000, true},  {true, 1, false, Upload, 0x100000, true},
        {true, 1, true, None, 0x100000, true},    {true, 1, true, Upload, 0x200000, true},
    };
    for (const Case& c : cases) {
        Built m;
        tolvane::test::RuntimeRig rig(m);
        m.context.InitNewDataSet();
        if (c.transfer == Upload) rig.StartTransfer(false);
        // Stops the test if the process state is not the intended one; otherwise the rows that
        // expect the element to stay in use could pass for the wrong reason.
        ASSERT_EQ(rig.processes->State(), c.transfer == Upload ? runtime::psUpload : runtime::psIdle);
        // Set after the transfer has started, so the row's own online value is in force when the
        // change is applied.
        m.Parameters().SetOnline(c.online);
        m.site->autoSwitch = c.autoSwitch;
        auto e = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "opt", Variant(), 2, 1);
        e->ParamOptional(true);
        e->StatusFlags(c.status);
        ApplyElementChange(e, m.context, c.depth);
        EXPECT_EQ(e->InUse(), c.inUseAfter) << "online " << c.online << " depth " << c.depth << " transfer "
                                            << c.transfer << " status " << c.status;
    }
}

TEST(ElementChange, CommunicationStateRefreshesTheNavigationTree)
{
    Built m;
    // Depth 2 is used on purpose: the tree refresh is not limited to depth 1, and it must happen
    // exactly once.
    ApplyElementChange(m.Element("CommStatus"), m.context, 2);
    EXPECT_EQ(m.site->treeUpdates, 1);
}

TEST(ElementChange, BeforeParameterEditAlwaysAgrees)
{
    Built m;
    EXPECT_TRUE(
        tolvane::DataModelHelpers::BeforeParameterEdit(m.Element("CC059"), Variant(int16_t(99)), m.context));
}
