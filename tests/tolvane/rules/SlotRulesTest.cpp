// Status-output functions with their source choices, the hardware elements and detection elements of
// slots A to D, the phase shift of pulse output B and the synchronisation of pulse output D.
#include <gtest/gtest.h>

#include <map>

#include "tolvane/rules/RulesTestSupport.h"
#include "tolvane/rules/RulesTestTags.h"
#include "tolvane/rules/SourceChoice.h"

using platform::Variant;
using tolvane::rules_test::RulesFixture;
using tolvane::rules_test::TagOf;
namespace rules = tolvane::VeltrumDataModel_2;
using rules::IoSlot;

namespace {

Variant I(int v)
{
    return Variant(static_cast<int16_t>(v));
}

const std::map<char, std::string> kHardware = {{'A', "p42096_32_hardware_a/p42096_32_hardware_a"},
                                               {'B', "p42097_32_hardware_b/p42097_32_hardware_b"},
                                               {'C', "p42098_32_hardware_c/p42098_32_hardware_c"},
                                               {'D', "p42099_32_hardware_d/p42099_32_hardware_d"}};
// The leading numbers do not follow the slot letters: A and B have 42499 and 42500, C and D 42497
// and 42498, so a tag is looked up and not computed.
const std::map<char, std::string> kFunction = {
    {'A', "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a"},
    {'B', "p42500_32_funktion_statusausgang_b/p42500_32_funktion_statusausgang_b"},
    {'C', "p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c"},
    {'D', "p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d"}};

// Relies on IoSlot numbering the slots from 0 in letter order: 'C' - 'A' gives 2.
IoSlot SlotOf(char c)
{
    return static_cast<IoSlot>(c - 'A');
}

// The source-choice pairs by leading number: no function (with its codes), current, pulse/frequency,
// status ("" for none).
struct Pair {
    // X is the status output whose choice is shown, Y the slot it follows; the hardware code of Y
    // picks the choice.
    char X, Y;
    const char* noFunction;
    // Codes 5 and 7 stand here in every pair, 6 just where Y is A or B; with C or D as Y a 6 shows
    // nothing.
    std::vector<int> noFunctionCodes;
    const char* current;
    const char* pulse;
    const char* status;
};

// One row for each ordered pair of different slots. There is no current choice where Y is D and no
// pulse choice where Y is C, so A and B get 4 + 3 + 3 = 10 elements, C and D 4 + 4 + 3 = 11.
const Pair kPairs[] = {
    {'A', 'B', "p42900", {5, 6, 7}, "p42564", "p42565", "p42903"},
    {'A', 'C', "p42901", {5, 7}, "p42566", "", "p42904"},
    {'A', 'D', "p42902", {5, 7}, "", "p42567", "p42905"},
    {'B', 'A', "p42578", {5, 6, 7}, "p42568", "p42569", "p42577"},
    {'B', 'C', "p42910", {5, 7}, "p42570", "", "p42918"},
    {'B', 'D', "p42912", {5, 7}, "", "p42571", "p42920"},
    {'C', 'A', "p42906", {5, 6, 7}, "p42572", "p42573", "p42914"},
    {'C', 'B', "p42908", {5, 6, 7}, "p42574", "p42575", "p42916"},
    {'C', 'D', "p42913", {5, 7}, "", "p42576", "p42921"},
    {'D', 'A', "p42907", {5, 6, 7}, "p42700", "p42701", "p42915"},
    {'D', 'B', "p42909", {5, 6, 7}, "p42702", "p42703", "p42917"},
    {'D', 'C', "p42911", {5, 7}, "p42704", "", "p42919"},
};

// Every source-choice element of status output X.
std::vector<std::string> ChoicesOf(char X)
{
    std::vector<std::string> tags;
    for (const Pair& p : kPairs) {
        if (p.X != X) continue;
        for (const char* n : {p.noFunction, p.current, p.pulse, p.status})
            if (*n) tags.push_back(TagOf(n));
    }
    return tags;
}

// Works out, apart from the rules, the leading number of the one choice to be shown. An empty
// result means that none is: pair A from C with code 6 matches neither {5, 7} nor 1 to 4, and with
// code 2 it gets the pulse choice that this pair lacks.
std::string Expected(const Pair& p, const Variant& h)
{
    if (h.IsEmpty()) return "";
    const int code = platform::CLng(h);
    for (int c : p.noFunctionCodes)
        if (c == code) return p.noFunction;
    if (code == 1) return p.current;
    if (code == 2 || code == 3) return p.pulse;
    if (code == 4) return p.status;
    return "";
}

}  // namespace

// Calls SelectSourceChoice directly, without an announcement. The choices of X for the other slots
// are checked too, so at most one element of X may be valid after each call.
TEST(SourceChoice, TheHardwareOfTheFollowedSlotShowsOneChoice)
{
    for (const Pair& p : kPairs) {
        const auto choices = ChoicesOf(p.X);
        ASSERT_EQ(choices.size(), p.X == 'A' || p.X == 'B' ? 10u : 11u);
        RulesFixture fx;  // every run decides every choice of X afresh
        for (const Variant& h : {Variant(), I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8)}) {
            SCOPED_TRACE(std::string(1, p.X) + " from " + p.Y + " code " + platform::CStr(h));
            fx.Set(kHardware.at(p.Y), h);
            rules::SelectSourceChoice(fx.Parameters(), SlotOf(p.X), SlotOf(p.Y),
                                      *fx.Element(kHardware.at(p.Y)));
            const std::string expected = Expected(p, h);
            for (const auto& tag : choices) {
                const bool shown = !expected.empty() && tag.rfind(expected + "_", 0) == 0;
                EXPECT_EQ(fx.Valid(tag), shown) << tag;
            }
        }
    }
}

namespace {

struct FunctionCase {
    const char* name;
    char X;
    int hardwareX;
    Variant function;
    char followed;  // slot whose code decides the choice, or 0
    int followedCode;
    int simulation;  // 1 valid, 0 invalid, -1 kept
    int choices;     // 1 one valid (the expected pair), 0 all invalid, -1 kept
};

}  // namespace

// In these cases the output's own hardware code decides whether the simulation is touched at all:
// with 4 it is hidden for function 1 and shown otherwise, with another code it keeps its state.
// Functions 9 to 11 name a slot to follow, 1, 5 and 12 hide the choices, and 0, 13 and Empty leave
// them alone.
TEST(StatusFunctionRules, FunctionAndHardwareDecideSimulationAndSourceChoices)
{
    // Two traces: D with function 11 follows C, whose code 5 is in {5, 7}, so p42911 alone is
    // valid. A with function 10 follows C too, but code 3 asks for a pulse choice that this pair
    // lacks, so none is valid.
    const FunctionCase cases[] = {
        {"function 1 with a status output", 'A', 4, I(1), 0, 0, 0, 0},
        {"function 1 without a status output", 'B', 3, I(1), 0, 0, -1, 0},
        {"function 5 with a status output", 'C', 4, I(5), 0, 0, 1, 0},
        {"function 12", 'D', 4, I(12), 0, 0, 1, 0},
        {"A follows C carrying a pulse output", 'A', 4, I(10), 'C', 3, 1, 0},
        {"A follows B carrying a current output", 'A', 1, I(9), 'B', 1, -1, 1},
        {"D follows C carrying a limit switch", 'D', 4, I(11), 'C', 5, 1, 1},
        {"C follows A carrying a control input", 'C', 4, I(9), 'A', 6, 1, 1},
        {"function 0", 'B', 4, I(0), 0, 0, 1, -1},
        {"function Empty", 'B', 2, Variant(), 0, 0, -1, -1},
        {"function 13", 'C', 4, I(13), 0, 0, 1, -1},
    };
    for (const auto& c : cases) {
        // Both starting states are needed to recognise a kept one: an element left alone ends as
        // it began, while one the rules set ends the same either way.
        for (bool before : {true, false}) {
            SCOPED_TRACE(c.name);
            RulesFixture fx;
            const std::string simulation = std::string("simulation_status_") + char(std::tolower(c.X));
            fx.Set(kHardware.at(c.X), I(c.hardwareX));
            if (c.followed) fx.Set(kHardware.at(c.followed), I(c.followedCode));
            fx.SetValid({simulation}, before);
            const auto choices = ChoicesOf(c.X);
            fx.SetValid(choices, before);
            fx.Change(kFunction.at(c.X), c.function);
            EXPECT_EQ(fx.Valid(simulation), c.simulation < 0 ? before : c.simulation == 1);
            int valid = 0;
            for (const auto& tag : choices) valid += fx.Valid(tag) ? 1 : 0;
            if (c.choices < 0) {
                EXPECT_EQ(valid, before ? static_cast<int>(choices.size()) : 0);
            } else {
                EXPECT_EQ(valid, c.choices);
            }
        }
    }
}

// The end state would not reveal the intermediate step, so the log is read: the simulation is
// announced as shown and then as hidden. It starts valid, so the first entry also expects an
// announcement although validity does not change.
TEST(StatusFunctionRules, FunctionOneShowsThenHidesTheSimulation)
{
    RulesFixture fx;
    fx.Set(kHardware.at('A'), I(4));
    fx.Change(kFunction.at('A'), I(1));
    std::vector<bool> steps;
    for (const auto& a : fx.model->log)
        if (a.Name == "simulation_status_a") steps.push_back(a.Valid);
    EXPECT_EQ(steps, (std::vector<bool>{true, false}));
}

namespace {

const std::string kTerminalA = "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a";
const std::string kTerminalB = "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b";
const std::string kTerminalD = "p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d";
const std::string kCommSelect = "p43333_32_communication_select/p43333_32_communication_select";
const std::string kCounter1 = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
const std::string kPhaseShiftB = "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
const std::string kSyncD =
    "p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati";
// These five tags end in a slash. TagOf passes over such tags, so they are written out in full.
const std::string kACurr = "p42103_32_messwert_klemme_io_hart_a_curr/";
const std::string kAFreq = "p42103_32_messwert_klemme_io_hart_a_freq/";
const std::string kBCurr = "p42113_32_messwert_klemme_io_hart_b_curr/";
const std::string kBFreq = "p42113_32_messwert_klemme_io_hart_b_freq/";
const std::string kDFreq = "p42133_32_messwert_klemme_io_hart_d_freq/";

// What the hardware code of one slot controls. An empty string or list marks something the slot
// lacks: C has no terminal or aliases, D no observation element.
struct Slot {
    char letter;
    std::string observe;
    std::string terminal;
    std::vector<std::string> aliases;        // in copy order
    std::vector<std::string> hartVariables;  // aliases and HART-variable elements
    // Keyed by the hardware code that shows the element; a code without an entry, such as 6 for D,
    // shows no simulation.
    std::map<int, std::string> simulations;
};

// Filled before the tests start, with TagOf building the catalogue on demand. The tag constants
// used here must stay above this table, because such objects in one source file are initialised in
// the order they are written.
const Slot kSlots[] = {
    {'A',
     "TC_current_output_A/observe_current_output",
     kTerminalA,
     {kACurr, kAFreq},
     {kACurr, kAFreq, TagOf("p14119"), TagOf("p14120")},
     {{1, "simulation_current_a"},
      {2, "simulation_frequency_a"},
      {3, "simulation_pulse_a"},
      {4, "simulation_status_a"},
      {5, "simulation_limit_a"},
      {6, "simulation_control_a"}}},
    {'B',
     "TC_current_output_B/observe_current_output",
     kTerminalB,
     {kBFreq, kBCurr},
     {kBCurr, kBFreq, TagOf("p14121"), TagOf("p14122")},
     {{1, "simulation_current_b"},
      {2, "simulation_frequency_b"},
      {3, "simulation_pulse_b"},
      {4, "simulation_status_b"},
      {5, "simulation_limit_b"},
      {6, "simulation_control_b"}}},
    {'C',
     "TC_current_output_C/observe_current_output",
     "",
     {},
     {},
     {{1, "simulation_current_c"}, {4, "simulation_status_c"}, {5, "simulation_limit_c"}}},
    {'D',
     "",
     kTerminalD,
     {kDFreq},
     {kDFreq, TagOf("p14117"), TagOf("p14118")},
     {{2, "simulation_frequency_d"},
      {3, "simulation_pulse_d"},
      {4, "simulation_status_d"},
      {5, "simulation_limit_d"}}},
};

// The aliases and HART-variable elements the slot shows, by (communication selection, code, counter 1).
std::vector<std::string> ShownHartVariables(char slot, int c, int h, int z)
{
    // For these codes counter 1 decides under selection 2. Code 6 belongs to them for A and B but
    // not for D, where it shows nothing.
    const bool indirect = h == 7 || h == 3 || h == 4 || h == 5 || (h == 6 && slot != 'D');
    const std::map<char, std::pair<std::string, std::string>> displayIo2 = {
        {'A', {TagOf("p14119"), TagOf("p14120")}},
        {'B', {TagOf("p14121"), TagOf("p14122")}},
        {'D', {TagOf("p14117"), TagOf("p14118")}}};
    // at() throws for slot C, which has no entry, so the caller asks only for slots that list HART
    // variables.
    const auto& [display, io2] = displayIo2.at(slot);
    const std::map<char, std::pair<std::string, std::string>> currFreq = {
        {'A', {kACurr, kAFreq}}, {'B', {kBCurr, kBFreq}}, {'D', {"", kDFreq}}};
    const auto& [curr, freq] = currFreq.at(slot);
    // Under selection 1 slot A shows the same two elements whatever the code, B one, and D goes by
    // its code: 3, 4, 5 and 7 give the display element, 2 the frequency alias, the rest nothing.
    if (c == 1) {
        if (slot == 'A') return {kACurr, display};
        if (slot == 'B') return {display};
        if (indirect) return {display};
        if (h == 2) return {freq};
        return {};
    }
    if (c != 2) return {};
    // Under selection 2, slot B with code 3 shows p14122 for counter value 1, p14121 for 2 or 3
    // and nothing for 4.
    if (indirect) {
        if (z == 1) return {io2};
        if (z == 2 || z == 3) return {display};
        return {};
    }
    if (h == 1 && !curr.empty()) return {curr};
    if (h == 2) return {freq};
    return {};
}

}  // namespace

// Sweeps codes 0 to 8 against selection and counter 1. A, B and D each get 9 * 7 = 63 rounds (one
// for each of selections 0, 1 and 3, four for selection 2), C gets 9. One fixture serves all
// rounds of a slot, so a round starts from the state the last one left behind.
TEST(HardwareSlotRules, TheSlotsCodeDecidesObservationAliasesHartVariablesAndSimulations)
{
    for (const Slot& s : kSlots) {
        RulesFixture fx;  // every run decides every element checked here afresh
        for (int h : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            for (int c : {0, 1, 2, 3}) {
                for (int z : {1, 2, 3, 4}) {
                    if (s.letter == 'C' && c > 0) continue;
                    if (c != 2 && z > 1) continue;  // counter 1 matters only for selection 2
                    SCOPED_TRACE(std::string(1, s.letter) + " h " + std::to_string(h) + " c " +
                                 std::to_string(c) + " z " + std::to_string(z));
                    fx.site->treeUpdates = 0;
                    fx.Set(kCommSelect, I(c));
                    fx.Set(kCounter1, I(z));
                    // With the phase shift at 0 the frequency and pulse simulations of output B
                    // depend on the code alone. Set again in each round, because hardware B
                    // without pulse or frequency resets it.
                    fx.Set(kPhaseShiftB, I(0));
                    if (!s.terminal.empty()) fx.Set(s.terminal, I(22));
                    fx.Change(kHardware.at(s.letter), I(h));
                    // One update for the whole cascade, however many elements the nested blocks
                    // announce.
                    EXPECT_EQ(fx.site->treeUpdates, 1);
                    if (!s.observe.empty()) {
                        EXPECT_EQ(fx.Valid(s.observe), h == 1);
                    }
                    for (const auto& alias : s.aliases) EXPECT_TRUE(fx.Value(alias).SameAs(I(22))) << alias;
                    if (!s.hartVariables.empty()) {
                        const auto shown = ShownHartVariables(s.letter, c, h, z);
                        for (const auto& tag : s.hartVariables) {
                            const bool expected = std::find(shown.begin(), shown.end(), tag) != shown.end();
                            EXPECT_EQ(fx.Valid(tag), expected) << tag;
                        }
                    }
                    for (const auto& [code, tag] : s.simulations) EXPECT_EQ(fx.Valid(tag), code == h) << tag;
                }
            }
        }
    }
}

// Slot B copies its frequency alias before its current alias, the reverse of the list for A. The
// copied values would be the same either way, so the order is read from the log.
TEST(HardwareSlotRules, AliasesAreCopiedInTheSlotsOrder)
{
    RulesFixture fx;
    fx.Element(kPhaseShiftB)->InitialValue = I(2);  // keeps the phase-shift block from showing terminal B
    fx.Change(kHardware.at('B'), I(1));
    const auto names = fx.Announced();
    const auto freq = std::find(names.begin(), names.end(), kBFreq);
    const auto curr = std::find(names.begin(), names.end(), kBCurr);
    EXPECT_LT(freq, curr);
    EXPECT_EQ(fx.Count(kBFreq), 2);  // copied, then hidden
}

// The hardware code alone is not enough: frequency and pulse of output B also need phase shift 0,
// and a status simulation is held back by function 1. Null holds either back as well, while an
// Empty function does not.
TEST(HardwareSlotRules, SimulationsWaitForPhaseShiftAndStatusFunction)
{
    struct Case {
        char slot;
        int h;
        Variant phaseShift;
        Variant function;
        std::string simulation;
        bool shown;
    };
    const Case cases[] = {
        {'B', 2, I(1), I(0), "simulation_frequency_b", false},
        {'B', 3, Variant::Null(), I(0), "simulation_pulse_b", false},
        {'B', 3, I(0), I(0), "simulation_pulse_b", true},
        {'A', 4, I(0), I(1), "simulation_status_a", false},
        {'A', 4, I(0), Variant::Null(), "simulation_status_a", false},
        {'C', 4, I(0), I(2), "simulation_status_c", true},
        {'D', 4, I(0), I(1), "simulation_status_d", false},
        {'D', 4, I(0), Variant(), "simulation_status_d", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simulation);
        RulesFixture fx;
        fx.Set(kPhaseShiftB, c.phaseShift);
        fx.Set(kFunction.at(c.slot), c.function);
        fx.Change(kHardware.at(c.slot), I(c.h));
        EXPECT_EQ(fx.Valid(c.simulation), c.shown);
    }
}

// Code 1 puts phase shift and synchronisation back to their initial values and hides the
// synchronisation; codes 2 and 3 show it and leave the phase shift alone.
TEST(HardwareSlotRules, HardwareBWithoutPulseOrFrequencyResetsPhaseShiftAndSynchronisation)
{
    RulesFixture fx;
    // The initial values differ from the current ones set below (0 against 1 and 2), so a reset
    // can be told from an untouched value.
    fx.Element(kPhaseShiftB)->InitialValue = I(0);
    fx.Element(kSyncD)->InitialValue = I(0);
    fx.Set(kPhaseShiftB, I(1));
    fx.Set(kSyncD, I(2));
    fx.Change(kHardware.at('B'), I(1));
    EXPECT_TRUE(fx.Value(kPhaseShiftB).SameAs(I(0)));
    EXPECT_TRUE(fx.Value(kSyncD).SameAs(I(0)));
    EXPECT_FALSE(fx.Valid(kSyncD));
    // The two announcements ran their own blocks nested: phase shift 0 shows output B's signal form,
    // synchronisation 0 shows output D's.
    EXPECT_TRUE(fx.Valid("p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform"));
    EXPECT_TRUE(fx.Valid("p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform"));
    for (int h : {2, 3}) {
        RulesFixture f2;
        // Hidden first, since the fixture starts with everything valid and the check would
        // otherwise pass without the rule.
        f2.SetValid({kSyncD}, false);
        f2.Set(kPhaseShiftB, I(1));
        f2.Change(kHardware.at('B'), I(h));
        EXPECT_TRUE(f2.Valid(kSyncD));
        EXPECT_TRUE(f2.Value(kPhaseShiftB).SameAs(I(1)));
    }
}

// A hardware change must reach the status outputs whose function points at that slot. The target
// depends on the output as well as on the function: 11 means C for D, but D for C.
TEST(HardwareSlotRules, StatusOutputsThatFollowTheSlotChooseAgain)
{
    // B follows A with function 9; function 10 of B follows C, not A.
    RulesFixture fx;
    fx.Set(kFunction.at('B'), I(9));
    fx.Change(kHardware.at('A'), I(4));
    EXPECT_TRUE(fx.Valid(TagOf("p42577")));
    EXPECT_FALSE(fx.Valid(TagOf("p42568")));
    EXPECT_FALSE(fx.Valid(TagOf("p42910")));

    RulesFixture f2;
    f2.Set(kFunction.at('B'), I(10));
    f2.Change(kHardware.at('A'), I(4));
    for (const auto& tag : ChoicesOf('B')) EXPECT_TRUE(f2.Valid(tag)) << tag;

    // D follows C with function 11, C follows D with 11 as well.
    RulesFixture f3;
    f3.Set(kFunction.at('D'), I(11));
    f3.Set(kFunction.at('C'), I(11));
    f3.Change(kHardware.at('C'), I(1));
    EXPECT_TRUE(f3.Valid(TagOf("p42704")));
    // Now the other direction: C follows D, and code 2 gives the pulse choice p42576. The two
    // hardware changes make two tree updates, one each.
    f3.Change(kHardware.at('D'), I(2));
    EXPECT_TRUE(f3.Valid(TagOf("p42576")));
    EXPECT_EQ(f3.site->treeUpdates, 2);
}

// Detection C rewrites its own initial value: 1 gives 1, 2 gives 4 and 5 gives 7, while 3 and 0
// leave the 99 stored beforehand. The hardware element is announced but not overwritten.
TEST(HardwareDetectionRules, DetectionCSetsItsOwnInitialValue)
{
    const std::string detectC = "p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c";
    const std::pair<int, Variant> cases[] = {{1, I(1)}, {2, I(4)}, {5, I(7)}, {3, I(99)}, {0, I(99)}};
    for (const auto& [value, initial] : cases) {
        RulesFixture fx;
        fx.Element(detectC)->InitialValue = I(99);
        fx.Set(kHardware.at('C'), I(4));
        fx.Change(detectC, I(value));
        EXPECT_TRUE(fx.Element(detectC)->InitialValue.SameAs(initial)) << value;
        EXPECT_TRUE(fx.Value(kHardware.at('C')).SameAs(I(4)));
        // The hardware element is announced, and its own block runs with its unchanged value.
        EXPECT_EQ(fx.Count(kHardware.at('C')), 1);
        EXPECT_TRUE(fx.Valid("simulation_status_c"));
    }
    RulesFixture fx;
    const std::string detectA = "p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a";
    // Detection A has no such step: value 1 would replace the 99 for C, but here it must stay.
    fx.Element(detectA)->InitialValue = I(99);
    fx.Change(detectA, I(1));
    EXPECT_TRUE(fx.Element(detectA)->InitialValue.SameAs(I(99)));
}

namespace {

const std::string kSignalFormB =
    "p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform";
const std::string kPulseLengthB = "p38801_32_pulsausgang_b_pulslaenge/p38801_32_pulsausgang_b_pulslaenge";
const std::string kPulseRateB =
    "p38808_32_frequenzausgang_b_100x_pulsrate/p38808_32_frequenzausgang_b_100x_pulsrate";
const std::string kPulseB = "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b";
const std::vector<std::string> kOutputBSettings = {
    "p38716_32_stromausgang_b_ctrl_vorzeichen/p38716_32_stromausgang_b_ctrl_vorzeichen",
    "s42478_32_stromausgang_b_begrenzung/p38703_32_stromausgang_b_untere_grenze",
    "s42478_32_stromausgang_b_begrenzung/p38702_32_stromausgang_b_obere_grenze",
    "s42477_32_stromausgang_b_smu/p38705_32_stromausgang_b_smu_schwelle",
    "s42477_32_stromausgang_b_smu/p38706_32_stromausgang_b_smu_hysterese",
    "p38754_32_pulsausgang_b_zeitkonstante/p38754_32_pulsausgang_b_zeitkonstante",
    "p38818_32_pulsausgang_b_max__pulsrate/p38818_32_pulsausgang_b_max__pulsrate",
    kPulseB};
// Volume and mass are alternatives chosen by the value of kPulseB: 22 shows the mass set and hides
// this one. Tags must match the catalogue letter for letter, including the puls_a group that holds
// a puls_b member.
const std::vector<std::string> kVolumeB = {
    "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
    "s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
    "s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
    "s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen"};
const std::vector<std::string> kMassB = {
    "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls",
    "s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse",
    "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse",
    "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse"};

}  // namespace

// Hides the elements first, then expects phase shift 0 to bring back those that fit. Terminal 21
// leaves the volume ranges and limits valid; 26 is none of the codes 20 to 25 in TerminalElements,
// so no range element may show.
TEST(PulsePhaseShiftRules, PhaseShiftOffShowsOutputBsOwnSettings)
{
    const auto rangesB = tolvane::rules_test::TerminalElements('b');
    for (int terminal : {21, 26}) {
        RulesFixture fx;
        fx.SetValid({kSignalFormB, kPulseLengthB, kPulseRateB, kTerminalB}, false);
        fx.SetValid(kOutputBSettings, false);
        fx.SetValid(kVolumeB, false);
        fx.SetValid(kMassB, false);
        for (const auto& e : rangesB) fx.SetValid({e.Tag}, false);
        fx.Set(kSignalFormB, I(2));
        fx.Set(kTerminalB, I(terminal));
        fx.Set(kPulseB, I(22));
        fx.Set(kHardware.at('B'), I(3));
        fx.SetValid({"simulation_pulse_b"}, false);
        fx.Change(kPhaseShiftB, I(0));
        fx.ExpectValidity({kSignalFormB, kPulseLengthB, kPulseRateB, kTerminalB}, true);
        fx.ExpectValidity(kOutputBSettings, true);
        fx.ExpectValidity(kMassB, true);
        fx.ExpectValidity(kVolumeB, false);
        EXPECT_TRUE(fx.Valid("simulation_pulse_b"));
        for (const auto& e : rangesB) {
            // The terminal's own block (run by showing the terminal element) and the phase-shift block
            // agree: only the 0 % and 100 % values and the limit of the measured value are shown.
            EXPECT_EQ(fx.Valid(e.Tag), e.Code == terminal) << e.Tag;
        }
    }
}

// The reverse case, starting from everything valid. Code 2 makes the frequency simulation the one
// to be hidden; the pulse simulation belongs to code 3 and stays as it was.
TEST(PulsePhaseShiftRules, PhaseShiftOnHidesOutputBsOwnSettings)
{
    RulesFixture fx;
    const auto rangesB = tolvane::rules_test::TerminalElements('b');
    fx.Set(kHardware.at('B'), I(2));
    fx.Change(kPhaseShiftB, I(1));
    fx.ExpectValidity({kSignalFormB, kPulseLengthB, kPulseRateB, kTerminalB, "simulation_frequency_b"},
                      false);
    fx.ExpectValidity(kOutputBSettings, false);
    fx.ExpectValidity(kVolumeB, false);
    fx.ExpectValidity(kMassB, false);
    for (const auto& e : rangesB) {
        if (e.Tag.find("_0xxwert_") != std::string::npos || e.Tag.find("_100xxwert_") != std::string::npos) {
            EXPECT_FALSE(fx.Valid(e.Tag)) << e.Tag;
        }
    }
    EXPECT_TRUE(fx.Valid("simulation_pulse_b"));

    RulesFixture f2;
    f2.Change(kPhaseShiftB, I(2));
    // The single entry is the phase shift's own announcement, so value 2 triggers nothing further.
    EXPECT_EQ(f2.Announced().size(), 1u);
}

// Synchronisation 0 and Empty show output D's own signal form and rates, 1 and 3 the phase-shifted
// rates, 4 none of the six elements. The pulse length also needs signal form 2, which is why the
// cases with forms 1 and 3 leave it out.
TEST(PulseSynchronisationRules, SynchronisationChoosesTheRatesOfPulseOutputD)
{
    const std::string signalForm =
        "p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform";
    const std::string pulseLength = "p38826_32_pulsausgang_d_pulslaenge/p38826_32_pulsausgang_d_pulslaenge";
    const std::string rate =
        "p38833_32_frequenzausgang_d_100x_pulsrate/p38833_32_frequenzausgang_d_100x_pulsrate";
    const std::string rateShifted =
        "p38845_32_frequ_d_100x_pulsrate_phasenvers/p38845_32_frequ_d_100x_pulsrate_phasenvers";
    const std::string max = "p38843_32_pulsausgang_d_max__pulsrate/p38843_32_pulsausgang_d_max__pulsrate";
    const std::string maxShifted =
        "p38844_32_puls_d_max__pulsrate_phasenversc/p38844_32_puls_d_max__pulsrate_phasenversc";
    struct Case {
        Variant sync;
        int form;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {I(0), 2, {signalForm, pulseLength, rate, max}},
        {I(0), 1, {signalForm, rate, max}},
        {Variant(), 3, {signalForm, rate, max}},
        {I(1), 2, {rateShifted, maxShifted}},
        {I(3), 2, {rateShifted, maxShifted}},
        {I(4), 2, {}},
    };
    for (const auto& c : cases) {
        RulesFixture fx;
        fx.Set(signalForm, I(c.form));
        fx.Change(kSyncD, c.sync);
        for (const auto& tag : {signalForm, pulseLength, rate, rateShifted, max, maxShifted}) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), tag) != c.shown.end();
            EXPECT_EQ(fx.Valid(tag), shown)
                << tag << " sync " << (c.sync.IsEmpty() ? "Empty" : platform::CStr(c.sync));
        }
    }
}

// The lists carry the keys 0, 1, 4 and 5. With A and C at code 1 the key is 1 + 4 = 5, which lists
// both; once A changes to 4, C alone counts and the key is 4. B at code 3 adds nothing.
TEST(HardwareSlotRules, SlotsAToCRefreshTheGraphSelectionListsSlotDDoesNot)
{
    RulesFixture fx;
    for (const char* graph : {"GRAF_SELECTION_1", "GRAF_SELECTION_2"})
        fx.Element(graph)->ValueLists(nullptr, "0:{1:flow}1:{5:A}4:{7:C}5:{5:A|7:C}");
    fx.Set(kHardware.at('A'), I(1));
    fx.Set(kHardware.at('B'), I(3));
    fx.Change(kHardware.at('C'), I(1));
    EXPECT_EQ(fx.Element("GRAF_SELECTION_1")->SelectedList(), 5);
    EXPECT_EQ(fx.Count("GRAF_SELECTION_2"), 1);
    fx.Change(kHardware.at('A'), I(4));
    EXPECT_EQ(fx.Element("GRAF_SELECTION_2")->SelectedList(), 4);
    // Change empties the log first, so a count of 0 means that this change did not announce the
    // list.
    fx.Change(kHardware.at('D'), I(1));
    EXPECT_EQ(fx.Count("GRAF_SELECTION_1"), 0);
}
