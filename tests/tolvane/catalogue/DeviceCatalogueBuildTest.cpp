/*
 * Builds the complete model and checks that the elements in the data set match the catalogue
 * tables. The fixture runs CreateModel once for the suite, and its tests read the shared result by
 * tag through E, covering order, modes, header bytes, commands, positions, ranges and unit links.
 * The last test stands apart with a ModelContext of its own, because it makes a build fail on
 * purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CatalogueTestSupport.h"
#include "platform/core/VbConv.h"
#include "tolvane/catalogue/CatalogueInterpreter.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

namespace tolvane {
namespace {

using platform::Variant;

// The whole model built once: fixed elements, settings, identity, then both catalogue builders.
class DeviceCatalogueBuild : public ::testing::Test {
protected:
    // The model is shared by the tests of this fixture, so a test must leave it as it found it; a
    // changed element would show up in whichever test runs next.
    static void SetUpTestSuite()
    {
        m_ = new test::ModelContext();
        m_->model->CreateModel(m_->context);
    }
    static void TearDownTestSuite()
    {
        delete m_;
        m_ = nullptr;
    }

    // Throws on a missing tag instead of returning null, so callers can use the result directly
    // and the message names the tag.
    static std::shared_ptr<clsDataElement> E(const std::string& tag)
    {
        auto e = m_->Element(tag);
        if (!e) throw std::runtime_error("no element " + tag);
        return e;
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        auto& p = m_->Parameters();
        // The collection counts from 1, so the loop runs up to and including Count().
        for (int32_t i = 1; i <= p.Count(); ++i) names.push_back(p.Item(i)->GetName());
        return names;
    }
    // The group must be passed with its trailing slash, since "header" is appended directly. A
    // value that is not exactly five bytes gives a text that matches no expected header, so the
    // comparison fails with a readable message.
    static std::string HeaderHex(const std::string& group)
    {
        const Variant v = E(group + "header")->InitialValue;
        const auto* bytes = v.Get<platform::ByteArray>();
        if (bytes == nullptr || bytes->data.size() != 5) return "no header bytes";
        std::array<uint8_t, 5> b{};
        std::copy(bytes->data.begin(), bytes->data.end(), b.begin());
        return catalogue_test::Hex(b);
    }

    static test::ModelContext* m_;
};

test::ModelContext* DeviceCatalogueBuild::m_ = nullptr;

TEST_F(DeviceCatalogueBuild, AppendsBothBuildersTagsInTableOrderBehindTheFixedElements)
{
    auto expected = CatalogueCreatedTags(DeviceCatalogue1Sections());
    const auto second = CatalogueCreatedTags(DeviceCatalogue2Sections());
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_EQ(expected.size(), 1530u);
    const auto names = Names();
    // Without this the subtraction below could move the iterator in front of the first name, which
    // is undefined.
    ASSERT_GE(names.size(), expected.size());
    // Only the end of the list is compared, because the fixed elements stand in front of the
    // catalogue's.
    const std::vector<std::string> tail(names.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                        names.end());
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no tag twice";
}

TEST_F(DeviceCatalogueBuild, GroupModesFollowTheObjectKind)
{
    // The group's mode and its header's mode are set separately: the group at 20 has a header at
    // 16, while WARMSTART has 4 for both.
    const std::pair<const char*, int32_t> groups[] = {
        {"p32767_28_kopiere_parameterblock/", 20},
        {"p1036_16_filter_testausgang/", 20},
        {"TC_flow_velocity/", 1},
        {"p32515_32_seriennummer_sensor/", 1},
        {"p42096_32_hardware_a/", 3},
        {"WARMSTART/", 4},
        {"INFO_TEXT/", 4},
        {"p6146_28_Zaehler_A/", 4},
        {"p6146_28_Set_Zaehler_A_volume/", 20},
        {"p6146_28_Set_Zaehler_A_mass/", 20},
        {"p14003_32_hart_polling_address/", 1},
        {"s42433_32_puls_d_scheichmenge_volumen/", 3},
    };
    for (const auto& [tag, mode] : groups) EXPECT_EQ(E(tag)->ElementMode, mode) << tag;
    EXPECT_EQ(E("p32767_28_kopiere_parameterblock/header")->ElementMode, 16);
    EXPECT_EQ(E("WARMSTART/header")->ElementMode, 4);
    EXPECT_EQ(E("WARMSTART/header")->RequiredUserLevel, 2);
}

TEST_F(DeviceCatalogueBuild, HeadersCarryTheObjectAddress)
{
    // The first two bytes are the object number, high byte first: 42096 is 0xA470, giving A4 70.
    // WARMSTART has 80 00 there instead and its function code 3 in the fourth byte. The three
    // counter objects share number 6146, which is 0x1802, so their headers are equal and only
    // their tags tell them apart.
    EXPECT_EQ(HeaderHex("WARMSTART/"), "80 00 00 03 00");
    EXPECT_EQ(HeaderHex("p42096_32_hardware_a/"), "A4 70 21 00 00");
    for (const char* tag :
         {"p6146_28_Zaehler_A/", "p6146_28_Set_Zaehler_A_volume/", "p6146_28_Set_Zaehler_A_mass/"})
        EXPECT_EQ(HeaderHex(tag), "18 02 1D 00 00") << tag;
}

TEST_F(DeviceCatalogueBuild, MembersGetTheirCommandsAndPositions)
{
    const auto polling = E("p14003_32_hart_polling_address/p14003_32_hart_polling_address");
    EXPECT_EQ(polling->HARTParamReadCommand, 128);
    // The header takes bytes 0 to 4, so the first member of an object starts at 5. A -1 marks a
    // direction that is not used; this member can be read but has no write command.
    EXPECT_EQ(polling->ReadResponsePosition, 5);
    EXPECT_EQ(polling->HARTParamWriteCommand, -1);
    EXPECT_EQ(polling->WriteRequestPosition, -1);
    EXPECT_EQ(polling->RequiredUserLevel, 2);
    EXPECT_EQ(polling->StatusFlags() & 1, 1);
    Variant lo, hi;
    ASSERT_TRUE(polling->GetRange(0, lo, hi));
    EXPECT_EQ(platform::CStr(lo), "0");
    EXPECT_EQ(platform::CStr(hi), "15");

    const auto unitMember = E("s42408_32_messbereich_a_durchflussgeschwin/p42202_32_einheitxgeschwindigkeit");
    EXPECT_EQ(unitMember->HARTParamReadCommand, 128);
    EXPECT_EQ(unitMember->HARTParamWriteCommand, 128);
    // Byte 13 is 5 + 8, so eight bytes of the structure lie between the header and the unit
    // member. It is the same offset for reading, writing and the write response.
    EXPECT_EQ(unitMember->ReadResponsePosition, 13);
    EXPECT_EQ(unitMember->WriteRequestPosition, 13);
    EXPECT_EQ(unitMember->WriteResponsePosition, 13);

    const auto command = E("p6146_28_Set_Zaehler_A_volume/p6146_28_Set_Zaehler_A_volume");
    EXPECT_EQ(command->HARTParamReadCommand, -1);
    EXPECT_EQ(command->HARTParamWriteCommand, 128);
    EXPECT_EQ(command->WriteRequestPosition, 5);
    EXPECT_EQ(command->WriteResponsePosition, -1);
    EXPECT_EQ(command->ControlType(), ctltButton);
    EXPECT_EQ(command->nInitUnit, 43);

    // An element that belongs to no device object has no command in either direction.
    const auto local = E("simulation_current_a");
    EXPECT_EQ(local->HARTParamReadCommand, -1);
    EXPECT_EQ(local->HARTParamWriteCommand, -1);
}

TEST_F(DeviceCatalogueBuild, IrregularStepsLandOnTheirElements)
{
    EXPECT_EQ(E("ServicePassword")->ElementMode, 128);
    for (const char* tag :
         {"TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED", "TC_C_Number_Detected/C_NUMBER_DETECTED"}) {
        const auto code = E(tag);
        EXPECT_EQ(platform::CStr(code->InitialValue), "TX52011100") << tag;
        EXPECT_EQ(code->StatusFlags() & 1, 1) << tag;
        EXPECT_FALSE(code->bPackedCoding) << tag;
    }
    // Comparing with 3 after masking requires both low bits, where a plain non-zero test would
    // accept one of them.
    EXPECT_EQ(E("TC_flow_velocity/observe_flow_velocity")->StatusFlags() & 3, 3);
    // 8388752 is 0x800090, or 0x800000 + 144.
    EXPECT_EQ(E("TC_flow_velocity/observe_flow_velocity")->ElementMode, 8388752);
    EXPECT_EQ(E("Cmd48_Byte00")->ElementMode, 0x100080);
    EXPECT_TRUE(E("Cmd48_Byte00")->bBitEncoding);
    EXPECT_EQ(E("Cmd48_Byte00")->ControlType(), ctltBits);
}

TEST_F(DeviceCatalogueBuild, TextRangesStayOrGoAsTheTableSays)
{
    Variant lo, hi;
    // GetRange returns false when the element has no range. The cases below use ASSERT, because lo
    // and hi mean nothing unless the call succeeded.
    EXPECT_FALSE(E("PathToMeasuredValueFile")->GetRange(0, lo, hi));
    EXPECT_FALSE(E("p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss")
                     ->GetRange(0, lo, hi));
    ASSERT_TRUE(E("p32514_32_seriennummer_system/p32514_32_seriennummer_system")->GetRange(0, lo, hi));
    EXPECT_EQ(platform::CStr(lo), "32");
    ASSERT_TRUE(E("txtCurrentCNumber")->GetRange(0, lo, hi));
    EXPECT_EQ(platform::CStr(hi), "95");
    EXPECT_EQ(E("txtCurrentCNumber")->ValueTypeLength, 10);
}

TEST_F(DeviceCatalogueBuild, UnitElementsCarryTheirDependentsAndCoupledCopies)
{
    const auto current = E("Current_Unit");
    EXPECT_TRUE(current->IsUnit());
    EXPECT_EQ(current->nBaseUnit, 180);
    // Holds dependents only. The volume flow unit below registers 51 tags, but 35 appear here; its
    // 16 coupled copies show up through IsCoupled instead.
    EXPECT_EQ(current->UnitDependentNames().size(), 38u);
    EXPECT_FALSE(current->IsCoupled());
    const auto& deps = current->UnitDependentNames();
    EXPECT_NE(std::find(deps.begin(), deps.end(), "simulation_current_a"), deps.end());

    const auto volumeFlow = E("p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss");
    EXPECT_TRUE(volumeFlow->IsUnit());
    EXPECT_EQ(volumeFlow->nBaseUnit, 28);
    EXPECT_TRUE(volumeFlow->IsCoupled());
    EXPECT_EQ(volumeFlow->UnitDependentNames().size(), 32u + 3u);
    EXPECT_EQ(volumeFlow->UnitDependentNames().back(), "simulation_volume_flow");
}

TEST_F(DeviceCatalogueBuild, UnitCollectionListsTheFourteenUnitElementsAndRebuildsTheSame)
{
    auto& units = m_->site->UnitCollection();
    EXPECT_EQ(units.size(), 14u);
    EXPECT_EQ(units.front(), "UNIT_SELECTION_GRAPHIC_PAGE");
    // units is a reference to the live collection, so a copy is needed to compare with. A rebuild
    // that appended instead of starting over would give 28 names after the first call.
    const auto first = units;
    RebuildUnitCollection(m_->Parameters(), units);
    RebuildUnitCollection(m_->Parameters(), units);
    EXPECT_EQ(units, first);
}

TEST(DeviceCatalogueInterpreter, AFailingStepStopsTheBuildAndKeepsWhatWasCreated)
{
    // A separate model keeps the failed run away from the shared one. CreateModel is not called,
    // so the data set gets only what the section run below adds.
    test::ModelContext m;
    auto& p = m.Parameters();
    const auto sections = DeviceCatalogue2Sections();
    RunCatalogueSections(p, sections.first(1));
    const auto count = p.Count();
    // The same objects again: the data set refuses a tag it holds already.
    EXPECT_ANY_THROW(RunCatalogueSections(p, sections.first(1)));
    // The repeated run fails at a tag already present, and the elements of the first run are still
    // there.
    EXPECT_EQ(p.Count(), count);
}

}  // namespace
}  // namespace tolvane
