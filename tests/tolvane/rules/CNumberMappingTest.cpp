/*
 * Runs seven mappings that turn a ten-character order code into values for a hardware platform,
 * four hardware slots and two counter selections. A fixture creates the order code element and the
 * target elements, watches the targets, and records which were announced and what the watched ones
 * held at that moment. The tests compare results, written values, announcement order and trace
 * text for codes that map fully, partly or not at all. The order of the mapping table and that of
 * the target list have to agree, since the announcements are compared with the target list as a
 * sequence.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "tolvane/rules/CNumberMapping.h"

using platform::Variant;
using testing::HasSubstr;
using namespace tolvane::VeltrumIOConfigTableHelpers;

namespace {

const char kCNumber[] = "TC_C_Number_Detected/C_NUMBER_DETECTED";
const char kPlatform[] = "p39100_32_hardware_platform/p39100_32_hardware_platform";
const char kCounter1[] = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
const char kCounter2[] = "p43331_32_zaehler_2_auswahl/p43331_32_zaehler_2_auswahl";

// One hardware slot: a mapping writes both elements as a pair and announces the detection element
// first.
struct Slot {
    const char* detection;
    const char* hardware;
};
// Listed from slot a to d, not by parameter number. The expected slot strings and the announcement
// order both rely on this sequence.
const Slot kSlots[] = {
    {"p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a", "p42096_32_hardware_a/p42096_32_hardware_a"},
    {"p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b", "p42097_32_hardware_b/p42097_32_hardware_b"},
    {"p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c", "p42098_32_hardware_c/p42098_32_hardware_c"},
    {"p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d", "p42099_32_hardware_d/p42099_32_hardware_d"},
};

using Mapping = bool (*)(runtime::DTMContext&, const CNumberElement&);
// The position in this table is the position in the result vector: index 0 is the platform, 1 to 4
// the slots A to D, 5 and 6 the counters.
const Mapping kFamily[] = {Mapping_CNr_To_HardwarePlattform, Mapping_CNr_To_HardwareA,
                           Mapping_CNr_To_HardwareB,         Mapping_CNr_To_HardwareC,
                           Mapping_CNr_To_HardwareD,         Mapping_CNr_To_Counter1_Selection,
                           Mapping_CNr_To_Counter2_Selection};
// Trace lines start with the function's name after a hyphen. These labels are searched for one by
// one, so their order does not matter.
const char* const kLabels[] = {"-Mapping_CNr_To_HardwarePlattform", "-Mapping_CNr_To_HardwareA",
                               "-Mapping_CNr_To_HardwareB",         "-Mapping_CNr_To_HardwareC",
                               "-Mapping_CNr_To_HardwareD",         "-Mapping_CNr_To_Counter1_Selection",
                               "-Mapping_CNr_To_Counter2_Selection"};

// The targets with the catalogue's starting values, and the order code; every target is watched.
struct MappingContext : tolvane::test::RulesContext {
    // The default ini text sets the Trace entry, as the failure tests read the traced messages
    // back.
    explicit MappingContext(const std::string& code,
                            const std::string& ini = "[TimeCritical]\nTrace=ExternalFile\n")
        : RulesContext(ini)
    {
        cNumber = Add(kCNumber, Variant(code), 14, 10);
        for (const char* tag : AllTargets()) {
            // The starting value is an integer 0 while results are written as text, so the type
            // alone tells an untouched target from a written one.
            Add(tag, Variant(int16_t(0)));
            // Watching a target makes its value at the time of each announcement available to the
            // test, not just its final value.
            model->watch.push_back(tag);
        }
    }
    // Gives 11 tags: the platform, a detection and a hardware tag for each of four slots, and two
    // counters, in the order the mappings announce them.
    static std::vector<const char*> AllTargets()
    {
        std::vector<const char*> tags{kPlatform};
        for (const Slot& s : kSlots) {
            tags.push_back(s.detection);
            tags.push_back(s.hardware);
        }
        tags.push_back(kCounter1);
        tags.push_back(kCounter2);
        return tags;
    }
    // A failing mapping does not stop the run, so one call shows which mappings fail alone and
    // which fail together.
    std::vector<bool> RunAll(const CNumberElement& element)
    {
        std::vector<bool> results;
        for (Mapping m : kFamily) results.push_back(m(context, element));
        return results;
    }
    // Conversion to text lets a starting 0 and a written result be compared in the same way.
    std::string Value(const char* tag) { return platform::CStr(Element(tag)->TransientValue); }
    // Builds "detection/hardware" pairs, each followed by a space, so expected strings end in a
    // space too. For example, "1/1 3/4 2/4 6/3 " means detection 3 and hardware 4 in slot B.
    std::string Slots()
    {
        std::string out;
        for (const Slot& s : kSlots) out += Value(s.detection) + "/" + Value(s.hardware) + " ";
        return out;
    }
    CNumberElement cNumber;
};

}  // namespace

TEST(CNumberMapping, DefaultOrderCodeWritesAndAnnouncesEveryTarget)
{
    MappingContext m("TX52011100");
    EXPECT_EQ(m.RunAll(m.cNumber), std::vector<bool>(7, true));
    EXPECT_EQ(m.Value(kPlatform), "1");
    EXPECT_EQ(m.Slots(), "1/1 3/4 2/4 6/3 ");
    EXPECT_EQ(m.Value(kCounter1), "2");
    EXPECT_EQ(m.Value(kCounter2), "1");
    // Results are decimal texts.
    EXPECT_TRUE(m.Element(kPlatform)->TransientValue.IsString());

    std::vector<std::string> expected;
    for (const char* tag : MappingContext::AllTargets()) expected.push_back(tag);
    // An exact sequence match also rules out a target announced twice.
    EXPECT_EQ(m.model->Names(), expected);
}

TEST(CNumberMapping, SlotDetectionAnnouncedFirstWithBothValuesWritten)
{
    MappingContext m("TX520114C8");
    m.RunAll(m.cNumber);
    const auto& a = m.model->announcements;
    for (const Slot& s : kSlots) {
        // The list's size stands for "not found", as no valid index can equal it.
        size_t det = a.size(), hw = a.size();
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].name == s.detection) det = i;
            if (a[i].name == s.hardware) hw = i;
        }
        ASSERT_LT(det, a.size()) << s.detection;
        // The two announcements must be adjacent, with nothing from another slot in between.
        ASSERT_EQ(hw, det + 1) << s.hardware;
        // At the detection element's announcement the hardware element already holds its new code.
        EXPECT_TRUE(platform::VbEquals(a[det].watched.at(s.hardware), m.Element(s.hardware)->TransientValue));
        // Being text shows that the value seen is the mapped one and not the integer 0 from the
        // start.
        EXPECT_TRUE(a[det].watched.at(s.hardware).IsString()) << s.hardware;
    }
    EXPECT_EQ(m.Value(kPlatform), "5");
    EXPECT_EQ(m.Slots(), "6/3 5/7 1/1 6/3 ");
}

TEST(CNumberMapping, UnknownPlatformFailsAloneWithItsTrace)
{
    MappingContext m("TX52011F10");
    const std::vector<bool> results = m.RunAll(m.cNumber);
    // Only index 0, the platform, is false; the other six mappings examine the same code
    // independently and succeed.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, true, true, true, true}));
    // A mapping that finds no match leaves its target at the starting 0.
    EXPECT_EQ(m.Value(kPlatform), "0");
    EXPECT_EQ(m.Slots(), "1/1 7/3 5/7 5/7 ");
    EXPECT_EQ(m.Value(kCounter1), "3");
    EXPECT_EQ(m.Value(kCounter2), "3");
    EXPECT_THAT(m.Trace(), HasSubstr("-Mapping_CNr_To_HardwarePlattform: Unknown Mapping of C-Number\r\n"));
    // Eleven targets less the platform, which is not announced when its mapping fails.
    EXPECT_EQ(m.model->announcements.size(), 10u);
}

TEST(CNumberMapping, FailuresTraceUnderEveryLabelAndChangeNothing)
{
    struct Case {
        const char* why;
        Variant code;
        // When set, the mappings receive a null pointer instead of the element, which has its own
        // message, distinct from the one for an element without a usable code.
        bool nullElement;
        const char* text;
    };
    const Case cases[] = {
        {"9 characters", Variant("TX5201110"), false, "C Number length <> 10"},
        {"11 characters", Variant("TX520111000"), false, "C Number length <> 10"},
        {"empty", Variant(""), false, "C Number length <> 10"},
        {"Null", Variant::Null(), false, "C Number length <> 10"},
        {"no element", Variant(), true, "Method failed, C Number is nothing"},
    };
    for (const Case& c : cases) {
        MappingContext m("");
        // The fixture takes the code as a string, which cannot express Null, so the row's Variant
        // is put in afterwards.
        m.cNumber->TransientValue = c.code;
        const std::vector<bool> results = m.RunAll(c.nullElement ? nullptr : m.cNumber);
        EXPECT_EQ(results, std::vector<bool>(7, false)) << c.why;
        EXPECT_TRUE(m.model->announcements.empty()) << c.why;
        EXPECT_EQ(m.Slots(), "0/0 0/0 0/0 0/0 ") << c.why;
        const std::string trace = m.Trace();
        // Each of the seven mappings reports the failure under its own name; one shared message
        // would not be enough.
        for (const char* label : kLabels)
            EXPECT_THAT(trace, HasSubstr(std::string(label) + ": " + c.text)) << c.why;
    }
}

TEST(CNumberMapping, LowerCaseCodeMatchesOnlyWildcardRows)
{
    MappingContext m("tx52011d10");
    const std::vector<bool> results = m.RunAll(m.cNumber);
    // Only the mappings for slots A and B succeed, at indexes 1 and 2. Their values 1/1 and 7/3
    // are the ones TX52011F10 gives, while slots C and D keep 0/0.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, false, false, false, false}));
    EXPECT_EQ(m.Slots(), "1/1 7/3 0/0 0/0 ");
    const std::string trace = m.Trace();
    for (const char* label :
         {"-Mapping_CNr_To_HardwarePlattform", "-Mapping_CNr_To_HardwareC", "-Mapping_CNr_To_HardwareD",
          "-Mapping_CNr_To_Counter1_Selection", "-Mapping_CNr_To_Counter2_Selection"})
        EXPECT_THAT(trace, HasSubstr(std::string(label) + ": Unknown Mapping of C-Number"));
}

TEST(CNumberMapping, MissingTargetFailsBeforeTheCodeIsExamined)
{
    // The plain context has none of the target elements.
    tolvane::test::RulesContext m;
    // The order code is null as well, which would normally return false with a trace. The
    // exception shows that the target is looked up before that test.
    EXPECT_THROW(Mapping_CNr_To_HardwareA(m.context, nullptr), platform::VbError);
}
