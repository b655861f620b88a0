// Blocks of the terminals' measured values, the HART operating mode, the shared range members, the
// current-output controls, the pulse outputs and the status-output functions.
#include <gtest/gtest.h>

#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesTestSupport.h"
#include "tolvane/rules/RulesTestTags.h"

using platform::Variant;
using tolvane::rules_test::RulesFixture;
using tolvane::rules_test::TagOf;
using tolvane::rules_test::TerminalElements;

namespace {

Variant I(int v)
{
    return Variant(static_cast<int16_t>(v));
}

std::string Show(const Variant& v)
{
    return v.IsNull() ? "Null" : platform::CStr(v);
}

// Trigger is the element whose change runs a terminal's block. Aliases are the elements that must
// take over its code; they are written up to the slash, without the member name.
struct Terminal {
    char Letter;
    std::string Trigger;
    std::vector<std::string> Aliases;
};

const Terminal kTerminals[] = {
    {'a',
     "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a",
     {"p42103_32_messwert_klemme_io_hart_a/", "p42103_32_messwert_klemme_io_hart_a_curr/",
      "p42103_32_messwert_klemme_io_hart_a_freq/"}},
    {'b',
     "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b",
     {"p42113_32_messwert_klemme_io_hart_b_curr/", "p42113_32_messwert_klemme_io_hart_b_freq/"}},
    {'c',
     "p42123_32_messwert_klemme_c/p42123_32_messwert_klemme_c",
     {"p42123_32_messwert_klemme_io_hart_c_curr/"}},
    {'d',
     "p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d",
     {"p42133_32_messwert_klemme_io_hart_d_freq/"}},
};

}  // namespace

// Runs each terminal through Empty and codes 19 to 26 on a new fixture. The code must reach every
// alias once, and only elements tagged with that code may end up valid. With code 23, for example,
// its three elements are valid and announced twice, while the other 20 are invalid and announced
// once.
TEST(TerminalRules, TheCodeShowsItsRangeAndLimitAndHidesTheOthers)
{
    for (const Terminal& t : kTerminals) {
        const auto elements = TerminalElements(t.Letter);
        ASSERT_EQ(elements.size(), 23u) << t.Letter;
        for (const Variant& code : {Variant(), I(19), I(20), I(21), I(22), I(23), I(24), I(25), I(26)}) {
            SCOPED_TRACE(std::string(1, t.Letter) + " = " + Show(code));
            RulesFixture fx;
            fx.Change(t.Trigger, code);
            for (const auto& alias : t.Aliases) {
                EXPECT_TRUE(fx.Value(alias).SameAs(code)) << alias;
                EXPECT_EQ(fx.Count(alias), 1) << alias;
            }
            int shown = 0;
            for (const auto& e : elements) {
                // Empty is ruled out first, so that its numeric conversion cannot be taken for a
                // code.
                const bool ofCode = !code.IsEmpty() && e.Code == platform::CLng(code);
                EXPECT_EQ(fx.Valid(e.Tag), ofCode) << e.Tag;
                // One announcement comes from hiding the whole group and the second from showing
                // the elements that belong to the code.
                EXPECT_EQ(fx.Count(e.Tag), ofCode ? 2 : 1) << e.Tag;
                shown += ofCode ? 1 : 0;
            }
            // Coil temperature has no hysteresis.
            const int expected = code.IsEmpty() ? 0 : (platform::CLng(code) == 23 ? 3 : 0);
            // Zero here means that no count is fixed. Only code 23 has its number checked, and the
            // remaining codes rely on the comparison made for each element above.
            if (expected) {
                EXPECT_EQ(shown, expected);
            }
        }
    }
}

TEST(TerminalRules, TerminalBHidesItsThresholdsBeforeItsHystereses)
{
    RulesFixture fx;
    // Code 0 belongs to none of the limits, so the record holds their hiding pass alone.
    fx.Change("p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b", I(0));
    std::vector<std::string> limits;
    for (const auto& name : fx.Announced())
        if (name.find("_grenzwert_") != std::string::npos) limits.push_back(name.substr(0, 6));
    // Five structures appear in a first run and four of them again in a second; s42448 has no
    // second entry, and s42967 closes the list with its two entries together.
    const std::vector<std::string> expected{"s42445", "s42446", "s42447", "s42448", "s42449", "s42445",
                                            "s42446", "s42447", "s42449", "s42967", "s42967"};
    EXPECT_EQ(limits, expected);
}

namespace {

// The mode is the trigger in these tests; the communication selection is only stored beforehand
// and read by the mode's block.
const std::string kHartMode = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
const std::string kCommSelect = "p43333_32_communication_select/p43333_32_communication_select";

// Entries 1 and 3 name members that also occur in the matching HART list under another structure,
// and the lists of output C are laid out the same way. The twin tests address them by index, so
// the four lists must keep this order.
const std::vector<std::string> kANonHart = {
    "s42466_32_0x100x_strom_a_non_hart/p38050_32_stromausgang_a_0x_strom_non_hart",
    "s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom",
    "s42467_32_uexbereich_strom_a_non_hart/p38042_32_stromausgang_a_minimalstrom_non_hart",
    "s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom"};
const std::vector<std::string> kAHart = {
    "s42400_32_0x100x_strom_a/p38049_32_stromausgang_a_0x_strom",
    "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom",
    "s42407_32_uexbereich_strom_a/p38040_32_stromausgang_a_minimalstrom",
    "s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom"};
const std::vector<std::string> kCNonHart = {
    "s42465_32_0x100x_strom_c_non_hart/p38143_32_stromausgang_c_0x_strom_non_hart",
    "s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom",
    "s42468_32_uexbereich_strom_c_non_hart/p38145_32_strom_c_minimalstrom_non_hart",
    "s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom"};
const std::vector<std::string> kCHart = {
    "s42450_32_0x100x_strom_c/p38142_32_stromausgang_c_0x_strom",
    "s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom",
    "s42451_32_uexbereich_strom_c/p38140_32_stromausgang_c_minimalstrom",
    "s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom"};
// These elements go together and depend on the mode: in mode 1 they are shown for each tested
// selection, even those that hide all range structures.
const std::vector<std::string> kIdentity = {
    "p14003_32_hart_polling_address/p14003_32_hart_polling_address",
    "UC000/ManuId",
    "UC000/DevTypeId",
    "UC000/Preambles",
    "UC000/UCRev",
    "UC000/SCRev",
    "UC000/SoftRev",
    "UC000/HardRev",
    "UC000/DevIdNum",
    "UC012",
    "p14004_32_hart_tag/p14004_32_hart_tag",
    "p14006_32_hart_description/p14006_32_hart_description",
    "p14008_32_hart_date/p14008_32_hart_date",
    "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr",
    "CC059"};

// Kept means that the block leaves the validity as it was, so the test needs to know the state
// before the change.
enum Identity { Shown, Hidden, Kept };

// shown points at the lists that must be valid afterwards; a list not named there must be invalid,
// so an empty vector expects all four to be hidden.
struct HartModeCase {
    Variant mode;
    Variant selection;
    std::vector<const std::vector<std::string>*> shown;
    Identity identity;
};

}  // namespace

// Mode 0 and Empty pick the non-HART structures for both outputs. In mode 1 the selection decides:
// 1 gives HART to output A, 2 gives it to C, 3 and 6 to neither, and 0 or 7 hide all four lists.
// Mode 2 and Null also hide the lists but do not touch the identity elements.
TEST(HartModeRules, ModeAndCommunicationSelectionChooseTheRangeStructures)
{
    const HartModeCase cases[] = {
        {I(0), I(1), {&kANonHart, &kCNonHart}, Hidden},
        {Variant(), I(1), {&kANonHart, &kCNonHart}, Hidden},
        {I(1), I(1), {&kAHart, &kCNonHart}, Shown},
        {I(1), I(2), {&kANonHart, &kCHart}, Shown},
        {I(1), I(3), {&kANonHart, &kCNonHart}, Shown},
        {I(1), I(6), {&kANonHart, &kCNonHart}, Shown},
        {I(1), I(0), {}, Shown},
        {I(1), I(7), {}, Shown},
        {I(2), I(1), {}, Kept},
        {Variant::Null(), I(1), {}, Kept},
    };
    for (const auto& c : cases) {
        // Both starting states are needed: with one alone, a kept validity could not be told from
        // one that was set to the same value.
        for (bool identityBefore : {true, false}) {
            SCOPED_TRACE("mode " + Show(c.mode) + " selection " + Show(c.selection));
            RulesFixture fx;
            fx.Set(kCommSelect, c.selection);
            fx.SetValid(kIdentity, identityBefore);
            fx.Change(kHartMode, c.mode);
            for (const auto* list : {&kANonHart, &kAHart, &kCNonHart, &kCHart}) {
                bool shown = false;
                for (const auto* s : c.shown) shown = shown || s == list;
                fx.ExpectValidity(*list, shown);
            }
            fx.ExpectValidity(kIdentity, c.identity == Kept ? identityBefore : c.identity == Shown);
            EXPECT_EQ(fx.site->treeUpdates, 1);
        }
    }
}

// Set stores the values without running rules, so each pair starts out different. The mode change
// then makes them agree: the non-HART 10 replaces 11 in the first pair of output A, but the HART
// 21 replaces 20 in the second, because the hiding order is not the same for both members. Output
// C behaves alike with 30 and 41.
TEST(HartModeRules, AModeChangeAlignsTheTwoCopiesOfEachSharedMember)
{
    RulesFixture fx;
    fx.Set(kANonHart[1], Variant(10.0f));
    fx.Set(kAHart[1], Variant(11.0f));
    fx.Set(kANonHart[3], Variant(20.0f));
    fx.Set(kAHart[3], Variant(21.0f));
    fx.Set(kCNonHart[1], Variant(30.0f));
    fx.Set(kCHart[1], Variant(31.0f));
    fx.Set(kCNonHart[3], Variant(40.0f));
    fx.Set(kCHart[3], Variant(41.0f));
    fx.Change(kHartMode, I(0));
    // The copy hidden first wins.
    for (const auto& [tag, value] : std::vector<std::pair<std::string, float>>{{kANonHart[1], 10.0f},
                                                                               {kAHart[1], 10.0f},
                                                                               {kANonHart[3], 21.0f},
                                                                               {kAHart[3], 21.0f},
                                                                               {kCNonHart[1], 30.0f},
                                                                               {kCHart[1], 30.0f},
                                                                               {kCNonHart[3], 41.0f},
                                                                               {kCHart[3], 41.0f}})
        EXPECT_TRUE(fx.Value(tag).SameAs(Variant(value))) << tag << " " << platform::CStr(fx.Value(tag));
}

// Writing one copy must carry the value to its twin without the twin's own rule starting a second
// round. The pairs are listed in both directions, since each copy acts as a trigger too.
TEST(RangeTwinRules, EachCopyFollowsTheOtherOnce)
{
    const std::pair<std::string, std::string> twins[] = {
        {kANonHart[1], kAHart[1]}, {kAHart[1], kANonHart[1]}, {kAHart[3], kANonHart[3]},
        {kANonHart[3], kAHart[3]}, {kCNonHart[1], kCHart[1]}, {kCHart[1], kCNonHart[1]},
        {kCHart[3], kCNonHart[3]}, {kCNonHart[3], kCHart[3]},
    };
    for (const auto& [trigger, twin] : twins) {
        SCOPED_TRACE(trigger);
        RulesFixture fx;
        fx.Set(twin, Variant(1.5f));
        fx.Edit(trigger, Variant(2.5f));
        EXPECT_TRUE(fx.Value(twin).SameAs(Variant(2.5f)));
        // The twin stands before the trigger, as it is announced while the edit is still being
        // handled. A copy back to the trigger would add a further entry.
        EXPECT_EQ(fx.Announced(), (std::vector<std::string>{twin, trigger}));
        // Editing to the value the other copy already holds copies and announces nothing further.
        fx.Edit(trigger, Variant(2.5f));
        EXPECT_EQ(fx.Announced(), std::vector<std::string>{trigger});
    }
}

namespace {

struct ControlCase {
    Variant value;
    bool threshold;
    bool hysteresis;
};

}  // namespace

// Control 1 shows threshold and hysteresis, 3 shows only the threshold, and 0 or Empty hide both.
// Control 2 changes neither and announces nothing beyond the trigger.
TEST(CurrentOutputControlRules, ThresholdAndHysteresisFollowTheControl)
{
    const std::tuple<std::string, std::string, std::string> outputs[] = {
        {"p38017_32_stromausgang_a_ctrl_bu/p38017_32_stromausgang_a_ctrl_bu", TagOf("s42415"), ""},
        {"p38717_32_stromausgang_b_ctrl_bu/p38717_32_stromausgang_b_ctrl_bu", TagOf("s42479"), ""},
        {"p38092_32_stromausgang_c_ctrl_bu/p38092_32_stromausgang_c_ctrl_bu", TagOf("s42454"), ""},
    };
    const ControlCase cases[] = {
        {I(0), false, false}, {Variant(), false, false}, {I(1), true, true}, {I(3), true, false}};
    for (const auto& [trigger, anyMember, unused] : outputs) {
        // The part up to the slash names the structure. The catalogue is searched below for its
        // two members, recognised by parts of their names, so their tags need not be spelled out
        // for each output.
        const std::string group = anyMember.substr(0, anyMember.find('/') + 1);
        std::string threshold, hysteresis;
        for (const auto& name : tolvane::rules_test::CatalogueNames()) {
            if (name.rfind(group, 0) != 0) continue;
            if (name.find("_bu_schwelle") != std::string::npos) threshold = name;
            if (name.find("_bu_hysterese") != std::string::npos) hysteresis = name;
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(trigger + " = " + Show(c.value));
            RulesFixture fx;
            // Both start opposite to what is expected, so a block that did nothing would fail.
            fx.SetValid({threshold}, !c.threshold);
            fx.SetValid({hysteresis}, !c.hysteresis);
            fx.Change(trigger, c.value);
            EXPECT_EQ(fx.Valid(threshold), c.threshold);
            EXPECT_EQ(fx.Valid(hysteresis), c.hysteresis);
        }
        // Control 2 keeps both as they are.
        RulesFixture fx;
        fx.SetValid({threshold}, false);
        fx.Change(trigger, I(2));
        EXPECT_FALSE(fx.Valid(threshold));
        EXPECT_TRUE(fx.Valid(hysteresis));
        EXPECT_EQ(fx.Announced().size(), 1u);
    }
}

namespace {

const std::string kPhaseShiftB = "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";

// phaseShift is set in all cases but matters for output B alone. With an expected value of -1 the
// test compares with the validity set beforehand.
struct SignalFormCase {
    std::string trigger;
    std::string pulseLength;
    Variant phaseShift;
    Variant form;
    int expected;  // 1 valid, 0 invalid, -1 unchanged
};

}  // namespace

// Form 2 shows the pulse length, 1 and 3 hide it, and an unknown form or Empty leaves it alone.
// Output B looks at its phase shift first: at 1 or Null the pulse length is hidden even for form 2
// or an unknown form such as 7. Output A with phase shift 1 and form 2 still shows its length.
TEST(PulseSignalFormRules, OnlyFormTwoUsesThePulseLength)
{
    const std::string a = "p38103_32_pulsausgang_a_ctrl_signalform/p38103_32_pulsausgang_a_ctrl_signalform";
    const std::string aLength = "p38101_32_pulsausgang_a_pulslaenge/p38101_32_pulsausgang_a_pulslaenge";
    const std::string b = "p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform";
    const std::string bLength = "p38801_32_pulsausgang_b_pulslaenge/p38801_32_pulsausgang_b_pulslaenge";
    const std::string d = "p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform";
    const std::string dLength = "p38826_32_pulsausgang_d_pulslaenge/p38826_32_pulsausgang_d_pulslaenge";
    const SignalFormCase cases[] = {
        {a, aLength, I(0), I(1), 0},
        {a, aLength, I(0), I(3), 0},
        {a, aLength, I(1), I(2), 1},
        {a, aLength, I(0), I(4), -1},
        {d, dLength, I(0), I(1), 0},
        {d, dLength, I(0), I(2), 1},
        {d, dLength, I(0), Variant(), -1},
        {b, bLength, I(0), I(1), 0},
        {b, bLength, I(0), I(2), 1},
        {b, bLength, Variant(), I(2), 1},
        {b, bLength, I(0), I(5), -1},
        {b, bLength, I(1), I(2), 0},
        {b, bLength, Variant::Null(), I(2), 0},
        {b, bLength, I(1), I(7), 0},
    };
    for (const auto& c : cases) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(c.trigger + " = " + Show(c.form) + " phase shift " + Show(c.phaseShift));
            RulesFixture fx;
            fx.Set(kPhaseShiftB, c.phaseShift);
            fx.SetValid({c.pulseLength}, before);
            fx.Change(c.trigger, c.form);
            EXPECT_EQ(fx.Valid(c.pulseLength), c.expected < 0 ? before : c.expected == 1);
        }
    }
}

namespace {

const std::string kVolumeUnit = "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls";
const std::string kMassUnit = "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls";
const std::string kPulseA = "p42273_32_messwert_puls_a/p42273_32_messwert_puls_a";
const std::string kPulseB = "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b";
const std::string kPulseD = "p42272_32_messwert_puls_d/p42272_32_messwert_puls_d";

// volume[i] and mass[i] hold the same quantity in the two measures: pulse weight, threshold and
// hysteresis, in that order. The check of the announcement order relies on this pairing.
struct PulseOutput {
    std::string trigger;
    std::vector<std::string> volume;
    std::vector<std::string> mass;
};

// Later tests pick B as entry 1 and D as entry 2, so the rows must keep their places.
const PulseOutput kPulseOutputs[] = {
    {kPulseA,
     {"s42455_32_puls_a_pulswertigkeit_volumen/p42295_32_puls_a_pulsgewicht_volumen",
      "s42457_32_puls_a_scheichmenge_volumen/p42387_32_puls_a_smu_schwellw_volumen",
      "s42457_32_puls_a_scheichmenge_volumen/p42389_32_puls_a_smu_hysterese_volumen"},
     {"s42456_32_puls_a_pulswertigkeit_masse/p42296_32_puls_a_pulsgewicht_masse",
      "s42458_32_puls_a_schleichmenge_masse/p42388_32_puls_a_smu_schwellw_masse",
      "s42458_32_puls_a_schleichmenge_masse/p42390_32_puls_a_smu_hysterese_masse"}},
    {kPulseB,
     {"s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
      "s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
      "s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen"},
     {"s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse",
      "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse",
      "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse"}},
    {kPulseD,
     {"s42431_32_puls_d_pulswertigkeit_volumen/p42293_32_puls_d_pulsgewicht_volumen",
      "s42433_32_puls_d_scheichmenge_volumen/p42275_32_puls_d_smu_schwellw_volumen",
      "s42433_32_puls_d_scheichmenge_volumen/p42277_32_puls_d_smu_hysterese_volumen"},
     {"s42432_32_puls_d_pulswertigkeit_masse/p42294_32_puls_d_pulsgewicht_masse",
      "s42434_32_puls_d_schleichmenge_masse/p42276_32_puls_d_smu_schwellw_masse",
      "s42434_32_puls_d_schleichmenge_masse/p42278_32_puls_d_smu_hysterese_masse"}},
};

}  // namespace

// Value 21 selects volume and 22 mass. Each makes one side of the output's six elements valid and
// the other invalid, together with the matching shared unit. Value 23 is neither and touches
// nothing, which leaves the trigger as the only name announced.
TEST(PulseMeasuredValueRules, VolumeOrMassDecidesTheUnitsAndTheOutputsElements)
{
    for (const auto& out : kPulseOutputs) {
        for (int value : {21, 22}) {
            SCOPED_TRACE(out.trigger + " = " + std::to_string(value));
            RulesFixture fx;
            fx.Set(kPhaseShiftB, I(0));
            fx.Change(out.trigger, I(value));
            fx.ExpectValidity({kVolumeUnit}, value == 21);
            fx.ExpectValidity({kMassUnit}, value == 22);
            fx.ExpectValidity(out.volume, value == 21);
            fx.ExpectValidity(out.mass, value == 22);
            // Volume and mass alternate, the units first.
            const std::vector<std::string> expected{kVolumeUnit,   kMassUnit,   out.volume[0], out.mass[0],
                                                    out.volume[1], out.mass[1], out.volume[2], out.mass[2]};
            const std::vector<std::string> announced = fx.Announced();
            // The first entry is the trigger itself, so the comparison starts at the second.
            EXPECT_EQ(std::vector<std::string>(announced.begin() + 1, announced.end()), expected);
        }
        RulesFixture fx;
        fx.Change(out.trigger, I(23));
        EXPECT_EQ(fx.Announced().size(), 1u);
    }
}

// With a phase shift of 1 or Null the measured value no longer matters: even 3, which is neither
// volume nor mass, hides both units and all six elements of B.
TEST(PulseMeasuredValueRules, PulseOutputBWithPhaseShiftHidesAllEight)
{
    for (const Variant& shift : {I(1), Variant::Null()}) {
        for (const Variant& value : {I(21), I(22), I(3)}) {
            RulesFixture fx;
            fx.Set(kPhaseShiftB, shift);
            fx.Change(kPulseB, value);
            fx.ExpectValidity({kVolumeUnit, kMassUnit}, false);
            fx.ExpectValidity(kPulseOutputs[1].volume, false);
            fx.ExpectValidity(kPulseOutputs[1].mass, false);
        }
    }
}

// The shared units stay valid while any counted output measures their side: A and D, B while not
// phase-shifted, each unless its terminal holds other hardware than a pulse output.
TEST(PulseMeasuredValueRules, EachUnitStaysValidWhileAnyCountedOutputMeasuresItsSide)
{
    const std::string hardwareA = "p42096_32_hardware_a/p42096_32_hardware_a";
    struct Case {
        const char* what;
        Variant a, b, shiftB, d, hardwareA;
        bool volume, mass;
    };
    // Hardware 3 or Empty lets A count, 1 does not. In the third case A measures volume on
    // hardware 1 and is left out, so only D's mass remains and the volume unit is hidden. In the
    // fifth, B is left out through its phase shift although it measures mass.
    const Case cases[] = {
        {"A volume, D mass", I(21), Variant(), I(0), I(22), I(3), true, true},
        {"A and D volume", I(21), Variant(), I(0), I(21), Variant(), true, false},
        {"A volume but a current output, D mass", I(21), Variant(), I(0), I(22), I(1), false, true},
        {"B mass, D volume", Variant(), I(22), I(0), I(21), I(3), true, true},
        {"B mass but phase-shifted, D volume", Variant(), I(22), I(1), I(21), I(3), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RulesFixture fx;
        fx.Set(hardwareA, c.hardwareA);
        fx.Set(kPhaseShiftB, c.shiftB);
        fx.Set(kPulseA, c.a);
        fx.Set(kPulseB, c.b);
        // Only this call runs a block. The values of the other outputs are merely stored, so D's
        // block has to read them to decide about the units.
        fx.Change(kPulseD, c.d);
        EXPECT_EQ(fx.Valid(kVolumeUnit), c.volume);
        EXPECT_EQ(fx.Valid(kMassUnit), c.mass);
        // D's own elements follow D alone.
        fx.ExpectValidity(kPulseOutputs[2].volume, tolvane::VeltrumDataModel_2::ValueEquals(c.d, 21));
        fx.ExpectValidity(kPulseOutputs[2].mass, tolvane::VeltrumDataModel_2::ValueEquals(c.d, 22));
    }
    // Phase shift on takes B out: the units follow A and D.
    RulesFixture fx;
    fx.Set(kPulseA, I(21));
    fx.Set(kPulseB, I(22));
    // Here the phase shift is the trigger, so its own block has to work out the units again: with
    // 0, A keeps the volume unit valid and B the mass unit, and with 1 the mass unit loses its
    // source.
    fx.Change(kPhaseShiftB, I(0));
    EXPECT_TRUE(fx.Valid(kVolumeUnit) && fx.Valid(kMassUnit));
    fx.Change(kPhaseShiftB, I(1));
    EXPECT_TRUE(fx.Valid(kVolumeUnit));
    EXPECT_FALSE(fx.Valid(kMassUnit));
}
