/*
 * Checks the rules that tie the catalogue's object tags, numbers, header bytes and member
 * positions together, over both builders at once. Most tests walk the objects from AllObjects and
 * derive the expected value from the tag or from the members before. The two family tests go the
 * other way: they build tags from number tables and name patterns and look the objects up. Where a
 * loop skips objects that do not fit a pattern, a count at its end shows that enough of them were
 * really checked.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "CatalogueTestSupport.h"

namespace tolvane {
namespace {

using namespace catalogue_test;

// The 272 objects of the first builder followed by the 150 of the second, each with its members in
// table order. The position test relies on that member order.
std::vector<ObjectView> AllObjects()
{
    auto objects = Objects(DeviceCatalogue1Sections());
    const auto second = Objects(DeviceCatalogue2Sections());
    objects.insert(objects.end(), second.begin(), second.end());
    return objects;
}

// Members must lie one behind the other without gap or overlap. The header takes five bytes, so
// the first member sits at 5; after a member of four bytes the next one must sit at 9, and after
// another four at 13.
TEST(DeviceCatalogueTables, EveryMemberSitsBehindTheHeaderAndTheMembersBeforeIt)
{
    for (const auto& o : AllObjects()) {
        int expected = 5;
        for (const auto* m : o.members) {
            EXPECT_EQ(m->position, expected) << CatalogueElementTag(*m);
            // The length comes from the value type together with its stated length, so changing
            // either one in the table shifts the positions expected for the members behind it.
            expected += CatalogueValueLength(m->valueType, m->valueTypeLength);
        }
    }
}

// Ties each member's placement to the kind of its object. An object without members passes unseen,
// as the checks sit in the loop over members.
TEST(DeviceCatalogueTables, MemberPlacementFitsTheObjectKind)
{
    // Read-only objects whose members are placed for reading and writing alike.
    const std::set<std::string> readOnlyWithObjectPosition = {"p43333_32_communication_select/",
                                                              "p32514_32_seriennummer_system/",
                                                              "p32516_28_seriennummer_elektronik/"};
    for (const auto& o : AllObjects()) {
        const std::string tag = o.object->group;
        for (const auto* m : o.members) {
            SCOPED_TRACE(CatalogueElementTag(*m));
            switch (o.object->objectKind) {
                case ObjectKind::ReadWrite:
                    EXPECT_TRUE(m->placement == Placement::ObjectPosition ||
                                m->placement == Placement::ReadWriteOneByOne);
                    break;
                case ObjectKind::ReadOnly:
                    // The three objects named above are the exceptions. An object that joins or
                    // leaves them must be changed in that set too, since the test demands exactly
                    // one placement for either case.
                    EXPECT_EQ(m->placement, readOnlyWithObjectPosition.count(tag) ? Placement::ObjectPosition
                                                                                  : Placement::ReadOnly);
                    break;
                case ObjectKind::WriteOnly:
                case ObjectKind::WriteOnlyPlus16:
                    EXPECT_EQ(m->placement, Placement::WriteOnly);
                    // Members of write-only objects share one control type, whichever of the two
                    // write-only kinds the object has.
                    EXPECT_EQ(m->controlType, 5);
                    break;
                // The other five functions have no members and never get here, which is why the
                // tag can be compared with a single name.
                case ObjectKind::Function:
                    // The text of INFO_TEXT is placed like an object member (command 128).
                    EXPECT_EQ(tag, "INFO_TEXT/");
                    EXPECT_EQ(m->placement, Placement::ObjectPosition);
                    break;
            }
        }
    }
}

// Reads both numbers out of the tag and compares them with the object's fields. For
// p6146_28_Zaehler_A/ the underscores are at 5 and 8, which gives number 6146 and index 28, so the
// sub number must be 29.
TEST(DeviceCatalogueTables, NumberedTagsCarryTheirObjectNumberAndSubNumberMinusOne)
{
    int checked = 0;
    for (const auto& o : AllObjects()) {
        const std::string tag = o.object->group;
        // Lowered so that tags starting with a capital P or S are checked as well. The casts to
        // unsigned char are needed because the character functions are undefined for negative
        // values.
        const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(tag[0])));
        // Tags without a number, such as TC_flow_velocity/ or WARMSTART/, are left out; std::stoi
        // would throw on them.
        if ((first != 'p' && first != 's') || !std::isdigit(static_cast<unsigned char>(tag[1]))) continue;
        const auto underscore = tag.find('_');
        const auto second = tag.find('_', underscore + 1);
        const int number = std::stoi(tag.substr(1, underscore - 1));
        const int index = std::stoi(tag.substr(underscore + 1, second - underscore - 1));
        EXPECT_EQ(o.object->objectNumber, number) << tag;
        EXPECT_EQ(o.object->subNumber, index + 1) << tag;
        // Without this count the test would still pass if the condition above skipped everything.
        // The sum below comes to 245 + 150 = 395.
        ++checked;
    }
    // All objects but the 17 TC_ objects of measured values and counters, the two order-code objects,
    // the two electrode voltages and the six functions.
    EXPECT_EQ(checked, 272 - 17 - 2 - 2 - 6 + 150);
}

// The member repeats the object's tag without its closing slash: p33135_32_nachbrfsist/ holds
// p33135_32_nachbrfsist/p33135_32_nachbrfsist.
TEST(DeviceCatalogueTables, SingleParameterObjectsHoldOneMemberNamedLikeThemselves)
{
    for (const auto& o : AllObjects()) {
        const std::string tag = o.object->group;
        if (tag[0] != 'p' && tag[0] != 'P') continue;
        // Must end the test on a mismatch, because members[0] is read next.
        ASSERT_EQ(o.members.size(), 1u) << tag;
        EXPECT_EQ(CatalogueElementTag(*o.members[0]), tag + tag.substr(0, tag.size() - 1));
    }
}

// The counterpart for tags starting with s: two members or more, none with a null name, as the
// object's own name could not tell them apart.
TEST(DeviceCatalogueTables, StructureMembersHaveNamesOfTheirOwn)
{
    for (const auto& o : AllObjects()) {
        const std::string tag = o.object->group;
        if (tag[0] != 's') continue;
        EXPECT_GE(o.members.size(), 2u) << tag;
        for (const auto* m : o.members) EXPECT_NE(m->name, nullptr) << tag;
    }
}

// The first two bytes are the object number, high byte first, and the third is the sub number:
// 42096 is A4 70, and index 32 gives 33, which is 21. The six functions share 80 00 00 and differ
// in the fourth byte. TC_Counter_A_Volume/ and the three p6146 tags have the same header, so a
// header does not identify a tag.
TEST(DeviceCatalogueTables, HeaderBytesFollowObjectNumberSubNumberAndFunctionCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"WARMSTART/", "80 00 00 03 00"},
        {"COLDSTART/", "80 00 00 01 00"},
        {"ERRORRESET/", "80 00 00 07 00"},
        {"STOP_MEASURING_OPERATION/", "80 00 00 05 00"},
        {"START_MEASURING_OPERATION/", "80 00 00 06 00"},
        {"INFO_TEXT/", "80 00 00 00 00"},
        {"p42096_32_hardware_a/", "A4 70 21 00 00"},
        {"p42070_32_hardware_detekt_a/", "A4 56 21 00 00"},
        {"p32767_28_kopiere_parameterblock/", "7F FF 1D 00 00"},
        {"TC_Counter_A_Volume/", "18 02 1D 00 00"},
        {"p6146_28_Zaehler_A/", "18 02 1D 00 00"},
        {"p6146_28_Set_Zaehler_A_volume/", "18 02 1D 00 00"},
        {"p6146_28_Set_Zaehler_A_mass/", "18 02 1D 00 00"},
        {"p5140_16_stromausgang_a_test_harware/", "14 14 11 00 00"},
        {"TC_flow_velocity/", "04 20 0D 00 00"},
    };
    for (const auto& [tag, bytes] : cases) {
        const auto* object = FindObject(tag);
        ASSERT_NE(object, nullptr) << tag;
        EXPECT_EQ(Hex(CatalogueHeaderBytes(*object)), bytes) << tag;
    }
}

// Comparing the vectors checks the order as well as the names, so a function moved within the
// table fails just like one that is missing.
TEST(DeviceCatalogueTables, DeviceFunctionsAreDefinedInTheirFixedOrder)
{
    std::vector<std::string> functions;
    for (const auto& o : Objects(DeviceCatalogue1Sections()))
        if (o.object->objectKind == ObjectKind::Function) functions.emplace_back(o.object->group);
    EXPECT_EQ(functions, (std::vector<std::string>{"WARMSTART/", "COLDSTART/", "ERRORRESET/",
                                                   "STOP_MEASURING_OPERATION/", "START_MEASURING_OPERATION/",
                                                   "INFO_TEXT/"}));
}

// The measuring-range and limit families, derived from their number tables.
struct FamilyNumbers {
    // Lower-case letter that goes into the object names and the value member names, but not into
    // the unit member names.
    char terminal;
    // Row q belongs to entry q of the name arrays beside it; reordering one without the other
    // would look up tags that do not exist.
    int numbers[6][3];  // object, first member, second member (0: none)
};

// The object names and the member names spell some quantities differently, for example
// massedurchfluss here and massendurchfluss below, so neither array can stand in for the other.
// Entry 5 is not read, because the name is built from diagnose_ for q == 5.
const char* kRangeQuantities[6] = {"durchflussgeschwin", "volumendurchfluss", "massedurchfluss",
                                   "spulentemperatur",   "leitfaehigkeit",    ""};
const char* kRangeMembers[6] = {"geschwindigkeit",  "volumendurchfluss", "massendurchfluss",
                                "spulentemperatur", "leitfaehigkeit",    "diagnose"};

// Builds the 24 expected objects, six for each of four terminals. Terminal a with q = 1 gives
// s42409_32_messbereich_a_volumendurchfluss/ with p42205_32_0xxwert_volumendurchfluss_a,
// p42204_32_100xxwert_volumendurchfluss_a and the unit member. For q = 5 the letter moves to the
// end: s42952_32_messbereich_diagnose_a/.
TEST(DeviceCatalogueTables, MeasuringRangeFamiliesFollowTheirNamePattern)
{
    const FamilyNumbers families[] = {
        {'a',
         {{42408, 42201, 42200},
          {42409, 42205, 42204},
          {42410, 42209, 42208},
          {42411, 42213, 42212},
          {42412, 42217, 42216},
          {42952, 42950, 42951}}},
        {'b',
         {{42472, 42223, 42222},
          {42473, 42227, 42226},
          {42474, 42231, 42230},
          {42475, 42235, 42234},
          {42476, 42239, 42238},
          {42955, 42953, 42954}}},
        {'c',
         {{42416, 42263, 42262},
          {42417, 42265, 42264},
          {42418, 42267, 42266},
          {42419, 42269, 42268},
          {42420, 42271, 42270},
          {42958, 42956, 42957}}},
        {'d',
         {{42424, 42221, 42220},
          {42425, 42225, 42224},
          {42426, 42229, 42228},
          {42427, 42233, 42232},
          {42428, 42237, 42236},
          {42961, 42959, 42960}}},
    };
    const char* unitMembers[6] = {"p42202_32_einheitxgeschwindigkeit",  "p42206_32_einheitxvolumendurchfluss",
                                  "p42210_32_einheitxmassendurchfluss", "p42214_32_einheitxtemperatur",
                                  "p42218_32_einheitxleitfaehigkeit",   "p42188_32_einheit_diagnose"};
    for (const auto& f : families) {
        const std::string t(1, f.terminal);
        for (int q = 0; q < 6; ++q) {
            const auto* n = f.numbers[q];
            const std::string object = "s" + std::to_string(n[0]) + "_32_messbereich_" +
                                       (q == 5 ? "diagnose_" + t : t + "_" + kRangeQuantities[q]) + "/";
            const auto members = CatalogueObjectMembers(object);
            ASSERT_EQ(members.size(), 3u) << object;
            EXPECT_EQ(CatalogueMemberName(*members[0]),
                      "p" + std::to_string(n[1]) + "_32_0xxwert_" + kRangeMembers[q] + "_" + t);
            EXPECT_EQ(CatalogueMemberName(*members[1]),
                      "p" + std::to_string(n[2]) + "_32_100xxwert_" + kRangeMembers[q] + "_" + t);
            EXPECT_EQ(CatalogueMemberName(*members[2]), unitMembers[q]);
            for (const auto* m : members) EXPECT_EQ(m->requiredUserLevel, 2) << CatalogueElementTag(*m);
            const double upper = members[1]->initial.real;
            // The initial upper value is compared for the volume flow alone, where terminal b
            // starts at 0.2 and the others at 0.15.
            if (q == 1) {
                EXPECT_DOUBLE_EQ(upper, f.terminal == 'b' ? 0.2 : 0.15) << object;
            }
        }
    }
}

// Works like the range test, but the row for spulentemperatur has a 0 as its third number: those
// objects have no hysteresis member, just threshold and unit. For terminal a that is
// s42462_32_grenzwert_a_spulentemperatur/.
TEST(DeviceCatalogueTables, LimitFamiliesFollowTheirNamePatternAndUserLevels)
{
    const FamilyNumbers families[] = {
        {'a',
         {{42459, 43024, 43029},
          {42460, 43025, 43030},
          {42461, 43026, 43031},
          {42462, 43027, 0},
          {42463, 43028, 43033},
          {42964, 42962, 42963}}},
        {'b',
         {{42445, 43012, 43017},
          {42446, 43013, 43018},
          {42447, 43014, 43019},
          {42448, 43015, 0},
          {42449, 43016, 43021},
          {42967, 42965, 42966}}},
        {'c',
         {{42440, 43000, 43005},
          {42441, 43001, 43006},
          {42442, 43002, 43007},
          {42443, 43003, 0},
          {42444, 43004, 43009},
          {42970, 42968, 42969}}},
        {'d',
         {{42435, 42279, 42284},
          {42436, 42280, 42285},
          {42437, 42281, 42286},
          {42438, 42282, 0},
          {42439, 42283, 42288},
          {42979, 42977, 42978}}},
    };
    // Spelled and cut differently from the range family's names, durchflussgeschwindi against
    // durchflussgeschwin, so the arrays must not be merged.
    const char* quantities[6] = {"durchflussgeschwindi", "volumendurchfluss", "massedurchfluss",
                                 "spulentemperatur",     "leitfaehigkeit",    ""};
    const char* members[6] = {"geschwindigkeit",  "volumendurchf",  "massedurchf",
                              "spulentemperatur", "leitfaehigkeit", "diagnose"};
    for (const auto& f : families) {
        const std::string t(1, f.terminal);
        for (int q = 0; q < 6; ++q) {
            const auto* n = f.numbers[q];
            const std::string object = "s" + std::to_string(n[0]) + "_32_grenzwert_" +
                                       (q == 5 ? "diagnose_" + t : t + "_" + quantities[q]) + "/";
            const auto m = CatalogueObjectMembers(object);
            ASSERT_EQ(m.size(), n[2] == 0 ? 2u : 3u) << object;
            EXPECT_EQ(CatalogueMemberName(*m[0]),
                      "p" + std::to_string(n[1]) + "_32_schwelle_" + members[q] + "_" + t);
            // The thresholds of the last two rows, leitfaehigkeit and diagnose, need user level 0;
            // the other thresholds, and the hysteresis and unit members, need 2.
            EXPECT_EQ(m[0]->requiredUserLevel, q >= 4 ? 0 : 2) << object;
            if (n[2] != 0) {
                EXPECT_EQ(CatalogueMemberName(*m[1]),
                          "p" + std::to_string(n[2]) + "_32_hysterese_" + members[q] + "_" + t);
                EXPECT_EQ(m[1]->requiredUserLevel, 2) << object;
            }
            EXPECT_EQ(m.back()->requiredUserLevel, 2) << object;
            // The unit comes last. Behind the header and one value of four bytes it sits at 5 + 4
            // = 9, with the hysteresis in between at 13.
            EXPECT_EQ(m.back()->position, n[2] == 0 ? 9 : 13) << object;
        }
    }
    // Terminal A's diagnosis limit keeps its unit code in a member of its own.
    const auto* unitA = FindElement("s42964_32_grenzwert_diagnose_a/p42218_32_einheit_diagnose");
    ASSERT_NE(unitA, nullptr);
    EXPECT_EQ(unitA->initial.integer, 251);
    const auto* unitB = FindElement("s42967_32_grenzwert_diagnose_b/p42188_32_einheit_diagnose");
    ASSERT_NE(unitB, nullptr);
    EXPECT_EQ(unitB->initial.integer, 67);
}

// Finds the status objects by the middle of their tags and looks at what follows the terminal's
// letter. An output may not select itself, which gives the counts at the end.
TEST(DeviceCatalogueTables, StatusOutputSelectionsSkipOutputsATerminalDoesNotHave)
{
    // A status output selects current outputs only on A to C and pulse/frequency outputs only on A, B, D.
    for (const char t : {'a', 'b', 'c', 'd'}) {
        int strom = 0;
        int puls = 0;
        for (const auto& o : AllObjects()) {
            const std::string tag = o.object->group;
            const std::string prefix = std::string("_32_status_") + t + "_";
            const auto at = tag.find(prefix);
            if (at == std::string::npos) continue;
            const std::string rest = tag.substr(at + prefix.size());
            if (rest.rfind("strom_", 0) == 0) {
                ++strom;
                // The prefix strom_ has six characters, so index 6 is the letter of the selected
                // output; likewise index 10 behind pulsxfreq_.
                EXPECT_NE(rest[6], 'd') << tag;
            }
            if (rest.rfind("pulsxfreq_", 0) == 0) {
                ++puls;
                EXPECT_NE(rest[10], 'c') << tag;
            }
            EXPECT_EQ(rest.find(std::string("_") + t + "_ctrl_"), std::string::npos)
                << "selects itself: " << tag;
        }
        // Current outputs exist on a, b and c: terminal d can select all three, and each of these
        // selects the two others. For pulse outputs on a, b and d the same holds with c as the one
        // that selects three. The counts also catch a prefix that no longer matches anything.
        EXPECT_EQ(strom, t == 'd' ? 3 : 2) << t;
        EXPECT_EQ(puls, t == 'c' ? 3 : 2) << t;
    }
}

}  // namespace
}  // namespace tolvane
