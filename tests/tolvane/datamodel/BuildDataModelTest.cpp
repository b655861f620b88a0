/*
 * Checks the data model that CreateModel builds: its elements and their order, modes, HART
 * commands, ranges, initial values and status, then the extra units and the communication
 * settings. Tests that only look at the model read one instance, built in a constructor and handed
 * out by the shared fixture, so they must leave it unchanged. The tests that call CreateModel
 * themselves work on a context of their own.
 */
#include <gtest/gtest.h>

#include "platform/core/VbConv.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelRuntimeRig.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::test::ModelContext;

namespace {

// The model is created in the constructor body, after the base context is complete, so an object
// of this type is ready to read as soon as it exists. The ini text goes to the base unchanged.
struct Built : ModelContext {
    explicit Built(const std::string& ini = "[TimeCritical]\nTrace=Off\n") : ModelContext(ini)
    {
        model->CreateModel(context);
    }
};

// The tests that only read the built model share it.
class BuildDataModel : public tolvane::test::SharedFixture<Built> {};

// Compares the element's range at index 0 with two bounds, which callers pass as Variants of a
// definite type, int16_t or double. A failed ASSERT leaves only this helper, because gtest returns
// from the current function; the calling test goes on with its next check.
void ExpectRange(const tolvane::clsDataElement& e, const Variant& lo, const Variant& hi)
{
    Variant min, max;
    ASSERT_TRUE(e.GetRange(0, min, max)) << e.Name;
    EXPECT_TRUE(min.SameAs(lo)) << e.Name << " min " << platform::CStr(min);
    EXPECT_TRUE(max.SameAs(hi)) << e.Name << " max " << platform::CStr(max);
}

}  // namespace

TEST_F(BuildDataModel, CreatesTheFixedElementsInTheirOrder)
{
    Built& m = Shared();
    // Order is part of the expectation: a group such as "UC000/" stands before its members, and a
    // header before the value it belongs to.
    const std::vector<std::string> expected{
        "~/Tag",
        "~/Address",
        "DataStatus",
        "CommStatus",
        "DevState",
        "OptParList",
        "IsMethodRunning",
        "VersionNr",
        "DeviceBusyRetries",
        "UsedStyleGuide",
        "UC000/",
        "UC000/ManuId",
        "UC000/DevTypeId",
        "UC000/Preambles",
        "UC000/UCRev",
        "UC000/SCRev",
        "UC000/SoftRev",
        "UC000/HardRev",
        "UC000/DevIdNum",
        "HardRevStr",
        "UC006",
        "CC059",
        "UC012",
        "p14004_32_hart_tag/",
        "p14004_32_hart_tag/header",
        "p14004_32_hart_tag/p14004_32_hart_tag",
        "p14006_32_hart_description/",
        "p14006_32_hart_description/header",
        "p14006_32_hart_description/p14006_32_hart_description",
        "p14008_32_hart_date/",
        "p14008_32_hart_date/header",
        "p14008_32_hart_date/p14008_32_hart_date",
        "p14007_32_hart_final_assembly_nr/",
        "p14007_32_hart_final_assembly_nr/header",
        "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr",
        "CC048/",
        "CC048/Additional_Status",
        "CC048_Over_OBX/",
        "CC048_Over_OBX/header",
        "CC048_Over_OBX/Additional_Status",
        "ReadOverOBXOrHART",
        "Calib/CC040.1",
        "Calib/CC040.2",
        "Calib/CC040.3",
        "Calib/CC045",
        "Calib/CC046",
        "CC038",
        "CC042"};
    const auto& names = m.Parameters().Names();
    // Guards the iterator arithmetic below, since begin() plus 48 would run past the end of a
    // shorter list. Elements after the first 48 are allowed and not compared.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
    EXPECT_EQ(m.Parameters().DataSetState(), runtime::dssCreated);
}

TEST_F(BuildDataModel, ModesCommandsPositionsAndRangesOfTheCommandElements)
{
    Built& m = Shared();
    // In the command and position columns -1 stands for none, because 0 is a real value there:
    // "UC000/" is read with command 0, and "UC006" is written from position 0. Command and
    // position are independent, so "CC038" has write command 38 but no positions.
    struct Row {
        const char* tag;
        int mode;
        int readCommand, readPosition, writeCommand, writeRequest, writeResponse;
        int userLevel;
    };
    const Row rows[] = {
        {"UC000/", 1, 0, -1, -1, -1, -1, 1},
        {"UC000/ManuId", 144, 0, 1, -1, -1, -1, 1},
        {"UC000/HardRev", 16, 0, 7, -1, -1, -1, 1},
        {"UC000/DevIdNum", 144, 0, 9, -1, -1, -1, 1},
        {"UC006", 4, -1, -1, 6, 0, 0, 2},
        {"CC059", 18, -1, -1, 59, 0, 0, 2},
        {"UC012", 211, 12, 0, 17, 0, 0, 1},
        {"p14004_32_hart_tag/p14004_32_hart_tag", 144, 128, 5, 128, 5, 5, 2},
        {"CC048/", 4, 48, 0, -1, -1, -1, 1},
        {"CC048/Additional_Status", 144, 48, 0, -1, -1, -1, 1},
        {"CC048_Over_OBX/Additional_Status", 144, 128, 5, -1, -1, -1, 1},
        {"Calib/CC040.1", 20, -1, -1, 40, 0, 0, 2},
        {"Calib/CC046", 20, -1, -1, 46, 0, 0, 2},
        {"CC038", 4, -1, -1, 38, -1, -1, 2},
        {"CC042", 4, -1, -1, 42, -1, -1, 2},
        {"DevState", 0x100080, -1, -1, -1, -1, -1, 1},
    };
    for (const Row& r : rows) {
        auto e = m.Element(r.tag);
        // A missing element ends the whole test here, because the lines below dereference it; the
        // remaining rows are then not checked.
        ASSERT_TRUE(e) << r.tag;
        // The mode is a bit mask compared as a whole, so one bit too many fails just like a
        // missing one: 144 is 128 + 16, and 211 is 128 + 64 + 16 + 2 + 1.
        EXPECT_EQ(e->ElementMode, r.mode) << r.tag;
        EXPECT_EQ(e->HARTParamReadCommand, r.readCommand) << r.tag;
        EXPECT_EQ(e->ReadResponsePosition, r.readPosition) << r.tag;
        EXPECT_EQ(e->HARTParamWriteCommand, r.writeCommand) << r.tag;
        EXPECT_EQ(e->WriteRequestPosition, r.writeRequest) << r.tag;
        EXPECT_EQ(e->WriteResponsePosition, r.writeResponse) << r.tag;
        EXPECT_EQ(e->RequiredUserLevel, r.userLevel) << r.tag;
    }

    auto cc059 = m.Element("CC059");
    // A byte, as the device's answer and a parameter document give it.
    EXPECT_TRUE(cc059->InitialValue.SameAs(Variant(uint8_t(5))));
    // The bounds are 16-bit integers although the initial value is a byte, so the two are expected
    // in different Variant types.
    ExpectRange(*cc059, Variant(int16_t(2)), Variant(int16_t(20)));

    auto uc012 = m.Element("UC012");
    EXPECT_TRUE(uc012->InitialValue.SameAs(Variant("HART MESSAGE")));
    EXPECT_EQ(uc012->ValueType, 14);
    EXPECT_EQ(uc012->ValueTypeLength, 32);
    EXPECT_TRUE(uc012->bPackedCoding);
    // The bounds are character codes, not numbers: 32 to 95 makes 64 codes, which is what the six
    // bits per character of HART's packed text can hold.
    ExpectRange(*uc012, Variant(int16_t(32)), Variant(int16_t(95)));

    ExpectRange(*m.Element("Calib/CC040.1"), Variant(4.0), Variant(20.0));
    ExpectRange(*m.Element("Calib/CC040.3"), Variant(0.0), Variant(25.0));
    ExpectRange(*m.Element("Calib/CC046"), Variant(0.0), Variant(40.0));
    EXPECT_EQ(m.Element("Calib/CC045")->nInitUnit, 39);
    EXPECT_EQ(m.Element("Calib/CC040.3")->nInitUnit, 0);
}

TEST_F(BuildDataModel, StatusAndIdentityElements)
{
    Built& m = Shared();
    // The word must be exactly 1; the elements checked next have 3, which is 1 + 2, so the second
    // bit has to be absent here.
    for (const char* tag : {"DataStatus", "CommStatus", "DevState", "UC000/ManuId", "HardRevStr"})
        EXPECT_EQ(m.Element(tag)->StatusFlags(), 1) << tag;
    // The device's additional status changes by itself: read-only and dynamic.
    for (const char* tag : {"CC048/Additional_Status", "CC048_Over_OBX/Additional_Status"})
        EXPECT_EQ(m.Element(tag)->StatusFlags(), 3) << tag;
    EXPECT_EQ(m.Element("~/Tag")->StatusFlags(), 0);

    auto address = m.Element("~/Address");
    EXPECT_EQ(address->RequiredUserLevel, 2);
    EXPECT_EQ(address->ControlType(), tolvane::ctltList);
    EXPECT_EQ(address->ValueList(),
              "0:0|1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15");

    auto devState = m.Element("DevState");
    EXPECT_TRUE(devState->bBitEncoding);
    EXPECT_EQ(devState->ControlType(), tolvane::ctltBits);
    EXPECT_TRUE(m.Element("OptParList")->InitialValue.IsEmpty());

    auto tag = m.Element("p14004_32_hart_tag/p14004_32_hart_tag");
    EXPECT_FALSE(tag->bPackedCoding);
    EXPECT_EQ(tag->ValueTypeLength, 8);
    EXPECT_FALSE(m.Element("p14006_32_hart_description/p14006_32_hart_description")->bPackedCoding);
    EXPECT_TRUE(
        m.Element("p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr")->bPackedCoding);

    // Today's date of the fake clock, without the time.
    auto date = m.Element("p14008_32_hart_date/p14008_32_hart_date");
    // The initial value was fixed when the shared model was built and is compared with the clock
    // only now, so no test sharing the model may move the clock to another day.
    EXPECT_TRUE(date->InitialValue.SameAs(Variant::Date(m.services.clock->Today())));

    auto header = m.Element("p14004_32_hart_tag/header");
    EXPECT_TRUE(header->InitialValue.SameAs(Variant::Bytes({0x36, 0xB4, 33, 0, 0})));
    // Group elements have modes of their own. The group with 1 holds an Additional_Status without
    // a write command, the one with 3 a tag that is both read and written.
    EXPECT_EQ(m.Element("CC048_Over_OBX/")->ElementMode, 1);
    EXPECT_EQ(m.Element("p14004_32_hart_tag/")->ElementMode, 3);
}

TEST_F(BuildDataModel, AddsTheExtraUnitsToTheModelsTable)
{
    Built& m = Shared();
    const runtime::HartUnitTable& units = m.model->HartUnits();
    EXPECT_EQ(units.UnitText(240), "mg");
    EXPECT_EQ(units.UnitText(243), "S/m");
    EXPECT_EQ(units.UnitText(180), "A");
    EXPECT_EQ(units.UnitText(248), "kg/m\u00b3");
    // Find gives a pointer, so the entry must be known to exist before its help key is read.
    ASSERT_NE(units.Find(241), nullptr);
    EXPECT_EQ(units.Find(241)->helpKey, "mililiters_help");
}

TEST_F(BuildDataModel, StartsFromAnEmptiedDataSet)
{
    // A model of its own, because building a second time would disturb the tests that read the
    // shared one.
    Built m;
    const auto count = m.Parameters().Count();
    // Were the elements of the first build still there, the second build would add to them and the
    // count would grow.
    m.model->CreateModel(m.context);
    EXPECT_EQ(m.Parameters().Count(), count);
}

TEST_F(BuildDataModel, CreateModelSetsTheCommunicationSettings)
{
    // The plain context is used because Built would create the model in its constructor, before
    // the rig exists. The rig has to be attached first so that its communication object can
    // receive the settings.
    ModelContext m;
    tolvane::test::RuntimeRig rig(m);
    m.model->CreateModel(m.context);
    EXPECT_EQ(rig.communication->CommSetting1(), 1);
    EXPECT_EQ(rig.communication->CommSetting2(), 2);
    EXPECT_EQ(rig.communication->RetryCount(), 3);
}
