/*
 * Pins single entries of the two catalogue builders whose settings are irregular or easily lost
 * when the tables are edited. Element and Object look an entry up by its tag and hand back a
 * reference, so a test can read fields without a null check. A member's tag is its object's tag
 * followed by the member name, while a local element goes by its name alone. Fields with an
 * operation and a value are mostly checked for both, since the same number means something else
 * under Add than under Set.
 */
#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"

namespace tolvane {
namespace {

using namespace catalogue_test;

// Throws for an unknown tag, because a GoogleTest ASSERT can't be used in a function that returns
// a value. The exception ends the running test and is reported with the tag in its message.
const CatalogueStep& Element(const std::string& tag)
{
    const auto* e = FindElement(tag);
    if (e == nullptr) throw std::runtime_error("no element " + tag);
    return *e;
}

// Does the same for object steps, whose tags end in a slash.
const CatalogueStep& Object(const std::string& tag)
{
    const auto* o = FindObject(tag);
    if (o == nullptr) throw std::runtime_error("no object " + tag);
    return *o;
}

// Three tags address one device object: 6146 is 18 02 and sub number 28 + 1 = 29 is 1D. The header
// alone does not tell the commands apart; they differ in object kind, in unit and in initial
// value.
TEST(DeviceCatalogueSpotChecks, CounterCommandsShareObject6146SubNumber29)
{
    const std::pair<const char*, ObjectKind> commands[] = {
        {"p6146_28_Zaehler_A/", ObjectKind::WriteOnly},
        {"p6146_28_Set_Zaehler_A_volume/", ObjectKind::WriteOnlyPlus16},
        {"p6146_28_Set_Zaehler_A_mass/", ObjectKind::WriteOnlyPlus16},
    };
    for (const auto& [tag, kind] : commands) {
        const auto& o = Object(tag);
        EXPECT_EQ(o.objectKind, kind) << tag;
        EXPECT_EQ(Hex(CatalogueHeaderBytes(o)), "18 02 1D 00 00") << tag;
        const auto members = CatalogueObjectMembers(tag);
        // Ends the test if there is no member, as members[0] is read straight after.
        ASSERT_EQ(members.size(), 1u) << tag;
        EXPECT_EQ(members[0]->valueType, 9) << tag;
        EXPECT_EQ(members[0]->placement, Placement::WriteOnly) << tag;
        EXPECT_EQ(members[0]->position, 5) << tag;
        EXPECT_EQ(members[0]->controlType, 5) << tag;
    }
    EXPECT_EQ(Element("p6146_28_Set_Zaehler_A_volume/p6146_28_Set_Zaehler_A_volume").initUnit, 43);
    EXPECT_EQ(Element("p6146_28_Set_Zaehler_A_mass/p6146_28_Set_Zaehler_A_mass").initUnit, 61);
    EXPECT_EQ(Element("p6146_28_Set_Zaehler_A_mass/p6146_28_Set_Zaehler_A_mass").initial.integer, 100);
}

// The header follows from the tag: 14003 is 36 B3, and 32 + 1 = 33 is 21. Position 5 is the first
// byte behind the five header bytes.
TEST(DeviceCatalogueSpotChecks, PollingAddressIsReadOnlyAtPosition5WithRange0To15AtUserLevel2)
{
    const auto& o = Object("p14003_32_hart_polling_address/");
    EXPECT_EQ(o.objectKind, ObjectKind::ReadOnly);
    EXPECT_EQ(Hex(CatalogueHeaderBytes(o)), "36 B3 21 00 00");
    const auto& e = Element("p14003_32_hart_polling_address/p14003_32_hart_polling_address");
    EXPECT_EQ(e.placement, Placement::ReadOnly);  // read command 128 at 5, no write command
    EXPECT_EQ(e.position, 5);
    EXPECT_EQ(e.valueType, 2);
    EXPECT_EQ(e.controlType, 3);
    EXPECT_EQ(e.requiredUserLevel, 2);
    // The limits count together with this kind; 0 and 15 are both stated in the table.
    EXPECT_EQ(e.range, RangeKind::Pair);
    EXPECT_EQ(e.rangeMin, 0);
    EXPECT_EQ(e.rangeMax, 15);
    EXPECT_EQ(e.statusFlags.op, SettingOp::Set);
    EXPECT_EQ(e.statusFlags.value, 1);
}

// Checks the list of these elements first and then the settings they share. The numbering has gaps
// (06, 07, 09, 10, 12 and 13 are not in the table), so the names are written out and not
// generated.
TEST(DeviceCatalogueSpotChecks, Command48BytesAreLockedDynamicBitListsWithTheRuntimeModeBits)
{
    const char* names[] = {"Cmd48_Byte00", "Cmd48_Byte01", "Cmd48_Byte02", "Cmd48_Byte03", "Cmd48_Byte04",
                           "Cmd48_Byte05", "Cmd48_Byte08", "Cmd48_Byte11", "Cmd48_Byte14", "Cmd48_Byte15",
                           "Cmd48_Byte16", "Cmd48_Byte17", "Cmd48_Byte18", "Cmd48_Byte19"};
    std::vector<std::string> inTable;
    // A step's name may be null, and building a std::string from null is undefined, hence the
    // substitute. rfind with position 0 tests for the prefix at the very start.
    for (const auto* s : ElementSteps(DeviceCatalogue2Sections()))
        if (std::string(s->name ? s->name : "").rfind("Cmd48_", 0) == 0) inTable.emplace_back(s->name);
    // Compares order and number too, so a further Cmd48_ element in the second builder has to be
    // added to names, where the loop below then checks it.
    EXPECT_EQ(inTable, std::vector<std::string>(std::begin(names), std::end(names)));
    for (const char* name : names) {
        const auto& e = Element(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(e.placement, Placement::Local);
        EXPECT_EQ(e.valueType, 2);
        EXPECT_EQ(e.controlType, 4);
        EXPECT_EQ(e.elementMode.op, SettingOp::Set);
        // Two bits, 0x100000 and 0x80, set as a whole value and not added to a mode already there.
        EXPECT_EQ(e.elementMode.value, 0x100080);
        EXPECT_EQ(e.statusFlags.value, 3) << "locked and dynamic: the device's status changes by itself";
        EXPECT_EQ(e.bitEncoding, TriState::True);
    }
}

// A local element, so its tag is the bare name. The range has to be marked Remove explicitly; Keep
// would be a different setting, as the next test shows.
TEST(DeviceCatalogueSpotChecks, PathToMeasuredValueFileIsAnUnpackedTextWithoutRange)
{
    const auto& e = Element("PathToMeasuredValueFile");
    EXPECT_EQ(e.placement, Placement::Local);
    EXPECT_EQ(e.valueType, 14);
    EXPECT_EQ(e.valueTypeLength, 200);
    EXPECT_EQ(e.initial.kind, InitialKind::Text);
    EXPECT_STREQ(e.initial.text, "C:\\datafile.csv");
    EXPECT_EQ(e.controlType, 1);
    EXPECT_EQ(e.elementMode.value, 16);
    EXPECT_EQ(e.statusFlags.value, 1);
    EXPECT_EQ(e.packedCoding, TriState::False);
    EXPECT_EQ(e.range, RangeKind::Remove);
}

// Being a text is not enough to lose the range: the serial number and txtCurrentCNumber keep
// theirs, while the two user unit texts have it removed.
TEST(DeviceCatalogueSpotChecks, TextRangesAreRemovedOnlyWhereMarked)
{
    const std::pair<const char*, RangeKind> cases[] = {
        {"p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss", RangeKind::Remove},
        {"p32403_32_user_unit_text_dichte/p32403_32_user_unit_text_dichte", RangeKind::Remove},
        {"p32514_32_seriennummer_system/p32514_32_seriennummer_system", RangeKind::Keep},
        {"txtCurrentCNumber", RangeKind::Keep},
    };
    for (const auto& [tag, range] : cases) EXPECT_EQ(Element(tag).range, range) << tag;
    EXPECT_STREQ(Element("p32403_32_user_unit_text_dichte/p32403_32_user_unit_text_dichte").initial.text,
                 "kg/m\u00b3");
    const auto& number = Element("txtCurrentCNumber");
    // This one states no length of its own (-1) and starts with a 16-bit integer, not with a text.
    EXPECT_EQ(number.valueTypeLength, -1);
    EXPECT_EQ(number.initial.kind, InitialKind::Int16);
    EXPECT_EQ(number.controlType, 0);
}

TEST(DeviceCatalogueSpotChecks, IrregularStepsOfTheFirstBuilder)
{
    // The service access code loses bit 0x10 of the factory mode (144 - 16 = 128).
    const auto& password = Element("ServicePassword");
    EXPECT_EQ(password.elementMode.op, SettingOp::Add);
    EXPECT_EQ(password.elementMode.value, -16);
    EXPECT_EQ(password.valueTypeLength, 4);
    EXPECT_STREQ(password.initial.text, "");

    // Both elements start with the same code. Their status flag 1 is added to the flags already
    // there, whereas other elements set theirs outright.
    for (const char* tag :
         {"TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED", "TC_C_Number_Detected/C_NUMBER_DETECTED"}) {
        const auto& code = Element(tag);
        EXPECT_STREQ(code.initial.text, "TX52011100") << tag;
        EXPECT_EQ(code.statusFlags.op, SettingOp::Add) << tag;
        EXPECT_EQ(code.statusFlags.value, 1) << tag;
        EXPECT_EQ(code.placement, Placement::ReadOnly) << tag;
        EXPECT_EQ(code.packedCoding, TriState::False) << tag;
    }
    EXPECT_EQ(Element("p33173_32_rauschminfaktor/p33173_32_rauschminfaktor").placement,
              Placement::ReadWriteOneByOne);

    // Starts as a single blank, not as a text without characters, though 16 bytes are stated for
    // it.
    const auto& sensorSerial = Element("p32515_32_seriennummer_sensor/p32515_32_seriennummer_sensor");
    EXPECT_STREQ(sensorSerial.initial.text, " ");
    EXPECT_EQ(sensorSerial.valueTypeLength, 16);
    EXPECT_EQ(sensorSerial.placement, Placement::ReadOnly);
}

// The last element of section 2 keeps the mode it is given, while 20 others set it. With the 21
// elements the section is stated to have, that leaves none but the last without a mode of its own.
TEST(DeviceCatalogueSpotChecks, SimulationValuesSetTheirModeOnAllButTheLast)
{
    int explicitMode = 0;
    for (const auto& section : DeviceCatalogue1Sections()) {
        if (section.number != 2) continue;
        for (const auto& s : section.steps) {
            EXPECT_EQ(s.requiredUserLevel, 2) << s.name;
            if (s.elementMode.op == SettingOp::Set) ++explicitMode;
        }
        EXPECT_STREQ(section.steps.back().name, "simulation_volume_flow");
        EXPECT_EQ(section.steps.back().elementMode.op, SettingOp::Keep);
    }
    // Also fails when no section has the number 2, since the count then stays 0 and the checks in
    // the loop never run.
    EXPECT_EQ(explicitMode, 20);
}

// The kind is checked apart from the number, because the same value can be held as byte, 16-bit
// integer or double and a comparison of values would not notice a change.
TEST(DeviceCatalogueSpotChecks, InitialValuesKeepTheirVariantKinds)
{
    // First builder: floats as doubles, the unit codes of the units section as bytes.
    EXPECT_EQ(Element("simulation_frequency_a").initial.kind, InitialKind::Double);
    EXPECT_EQ(Element("p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss").initial.kind,
              InitialKind::Byte);
    EXPECT_EQ(Element("UNIT_SELECTION_GRAPHIC_PAGE").initial.kind, InitialKind::Int16);
    // Second builder: whole numbers as 16-bit integers, fractions as doubles.
    EXPECT_EQ(Element("p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss")
                  .initial.kind,
              InitialKind::Int16);
    EXPECT_EQ(Element("p33134_32_nachbrfsnom/p33134_32_nachbrfsnom").initial.kind, InitialKind::Double);
    // A negative start value, which an unsigned byte could not hold: -120 would come back as 136.
    EXPECT_EQ(Element("s43115_32_display_1_begrenzung/p42303_32_display_1_untere_grenze").initial.integer,
              -120);
}

// The codes are numbers with a display format, not texts; the upper limit of 9999 keeps them to
// four digits.
TEST(DeviceCatalogueSpotChecks, PasswordsAreShownAsFourDigitText)
{
    for (const char* tag : {"p43160_32_passwort_quick_setup/p43160_32_passwort_quick_setup",
                            "p43161_32_passwort_setup/p43161_32_passwort_setup"}) {
        const auto& e = Element(tag);
        EXPECT_EQ(e.valueType, 3) << tag;
        EXPECT_EQ(e.controlType, 1) << tag;
        EXPECT_STREQ(e.valueFormat, "####0000") << tag;
        EXPECT_EQ(e.rangeMax, 9999) << tag;
    }
}

}  // namespace
}  // namespace tolvane
