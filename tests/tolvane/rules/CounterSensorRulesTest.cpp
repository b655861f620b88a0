// Counters with their quantity choice and set values, the signal filters, the sensor options and the
// empty-pipe detection.
#include <gtest/gtest.h>

#include "tolvane/rules/CounterQuantity.h"
#include "tolvane/rules/RulesTestSupport.h"

using platform::Variant;
using tolvane::rules_test::RulesFixture;
namespace rules = tolvane::VeltrumDataModel_2;

namespace {

// The cast makes the Variant hold a 16-bit integer instead of an int. Arguments must lie between
// -32768 and 32767, because the cast would change a larger one without an error.
Variant I(int v)
{
    return Variant(static_cast<int16_t>(v));
}

// Null and Empty are sorted out before the conversion, so CStr is reached with a held value, and a
// failing trace tells the two apart from each other and from a number.
std::string Show(const Variant& v)
{
    return v.IsNull() ? "Null" : v.IsEmpty() ? "Empty" : platform::CStr(v);
}

// A tag is two names joined by a slash. The validity lists below write the device objects with
// nothing after the slash, while the set-value test spells them with both names, so keep to the
// form the surrounding test uses.
const std::string kControlC = "p39002_32_zaehler_c_steuerung/p39002_32_zaehler_c_steuerung";
const std::string kControlD = "p39027_32_zaehler_d_steuerung/p39027_32_zaehler_d_steuerung";
const std::string kControlA = "p38202_32_zaehler_a_steuerung/p38202_32_zaehler_a_steuerung";
const std::string kMeasuredC = "p42143_32_messwert_zaehler_c/p42143_32_messwert_zaehler_c";
const std::string kMeasuredD = "p42153_32_messwert_zaehler_d/p42153_32_messwert_zaehler_d";
const std::string kMeasuredA = "p42154_32_messwert_zaehler_a/p42154_32_messwert_zaehler_a";
const std::string kCounter1 = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";

// The last two letters give counter and quantity: kTotBM is counter B's mass.
const std::string kTotCV = "TC_Counter_C_Volume/TC_Counter_C_Volume";
const std::string kTotCM = "TC_Counter_C_Mass/TC_Counter_C_Mass";
const std::string kTotBV = "TC_Counter_B_Volume/TC_Counter_B_Volume";
const std::string kTotBM = "TC_Counter_B_Mass/TC_Counter_B_Mass";
const std::string kTotAV = "TC_Counter_A_Volume/TC_Counter_A_Volume";
const std::string kTotAM = "TC_Counter_A_Mass/TC_Counter_A_Mass";
const std::string kTotDV = "TC_Counter_D_Volume/TC_Counter_D_Volume";
const std::string kTotDM = "TC_Counter_D_Mass/TC_Counter_D_Mass";

// Counter C's low-flow and preset elements, volume then mass.
const std::vector<std::string> kCVolume = {
    "s43300_32_zaehler_c_smu_volumendurchfl/p43301_32_zaehler_c_smu_wert_volumendurchfl",
    "s43300_32_zaehler_c_smu_volumendurchfl/p43302_32_zaehler_c_smu_hysterese_volumendu",
    "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen"};
// Same order as kCVolume. kCounterCAll picks both lists apart by the indexes 0 to 2, so a fourth
// entry in either would have to be added there by hand.
const std::vector<std::string> kCMass = {
    "s43303_32_zaehler_c_smu_massedfl/p43304_32_zaehler_c_smu_wert_massedfl",
    "s43303_32_zaehler_c_smu_massedfl/p43305_32_zaehler_c_smu_hysteres_massedfl",
    "s43309_32_zaehler_c_vorwahlwert_masse_einhe/p43308_32_zaehler_c_vorwahlwert_masse"};
// The four set values of B and C serve twice: as elements whose validity the quantity choice
// switches, and as triggers in the set-value test.
const std::string kSetBVolume =
    "s42794_32_setzwert_zaehler_b_vol_x_einh/p42792_32_setzwert_zaehler_b_volumen";
const std::string kSetBMass = "s42795_32_setzwert_zaehler_b_masse_x_einh/p42793_32_setzwert_zaehler_b_masse";
const std::string kSetCVolume =
    "s42788_32_setzwert_zaehler_c_vol_x_einh/p42786_32_setzwert_zaehler_c_volumen";
const std::string kSetCMass = "s42789_32_setzwert_zaehler_c_masse_x_einh/p42787_32_setzwert_zaehler_c_masse";

// The full set that counter C's quantity choice switches, B's set values and totalizers included.
// The test loops over this list, so a tag expected as shown but absent here would go unchecked. It
// copies the constants above during static initialisation, which runs in order of definition
// within a file; it must stay below them.
const std::vector<std::string> kCounterCAll = {kCVolume[0],
                                               kCVolume[1],
                                               kCVolume[2],
                                               kCMass[0],
                                               kCMass[1],
                                               kCMass[2],
                                               "p10242_28_Set_Zaehler_C_volume/",
                                               "p10242_28_Set_Zaehler_C_mass/",
                                               "p6402_28_Set_Zaehler_B_volume/",
                                               "p6402_28_Set_Zaehler_B_mass/",
                                               kTotCV,
                                               kTotCM,
                                               kTotBV,
                                               kTotBM,
                                               kSetBVolume,
                                               kSetBMass,
                                               kSetCVolume,
                                               kSetCMass};

// Both quantities of counter D, twelve elements in all, expected invalid together while its
// control is 0.
const std::vector<std::string> kCounterDAll = {
    "s43320_32_zaehler_d_smu_volumendurchfl/p43321_32_zaehler_d_smu_wert_volumendurchfl",
    "s43320_32_zaehler_d_smu_volumendurchfl/p43322_32_zaehler_d_smu_hysterese_volumendu",
    "s43323_32_zaehler_d_smu_massedfl/p43324_32_zaehler_d_smu_wert_massedfl",
    "s43323_32_zaehler_d_smu_massedfl/p43325_32_zaehler_d_smu_hysteres_massedfl",
    "s43327_32_zaehler_d_vorwahlwert_volumen_ein/p43326_32_zaehler_d_vorwahlwert_volumen",
    "s43329_32_zaehler_d_vorwahlwert_masse_einhe/p43328_32_zaehler_d_vorwahlwert_masse",
    "p10498_28_Set_Zaehler_D_volume/",
    "p10498_28_Set_Zaehler_D_mass/",
    kTotDM,
    kTotDV,
    "s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen",
    "s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse"};

// Counter A's volume elements without its totalizer, which is left out because selection 2 hides
// it while these five stay shown.
const std::vector<std::string> kCounterAVolume = {
    "s43340_32_zaehler_a_smu_volumendurchfl/p43341_32_zaehler_a_smu_wert_volumendurchfl",
    "s43340_32_zaehler_a_smu_volumendurchfl/p43342_32_zaehler_a_smu_hysterese_volumendu",
    "s43347_32_zaehler_a_vorwahlwert_volumen_ein/p43346_32_zaehler_a_vorwahlwert_volumen",
    "s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen",
    "p6146_28_Set_Zaehler_A_volume/"};

// One row of inputs for counter C and the elements expected valid afterwards; whatever is not in
// the shown list must be invalid.
struct QuantityCase {
    Variant control;
    Variant measured;
    // Value of kCounter1, which decides whose set value and totalizer go with the quantity: 1 for
    // counter B, 2 for counter C, 3 for neither.
    Variant selection;
    std::vector<std::string> shown;  // of counter C's 18 elements
};

}  // namespace

// The control and the selection are set first and the measured value is changed last, because that
// change runs the quantity choice, which depends on the other two.
TEST(CounterQuantity, CounterCShowsTheElementsOfItsQuantityAndSelection)
{
    // Takes the first list by value, so the insertion extends a copy and the shared kCVolume and
    // kCMass stay as they are for later rows.
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The first three rows have the counter off (0, Empty or Null) and show nothing, and neither
    // does quantity 20. Otherwise 21 picks volume and 22 mass, whichever of 1 to 3 the control
    // holds. Traced for control 1, measured 21, selection 1: three volume elements plus B's set
    // value, Set object and volume totalizer make 6 valid out of 18.
    const QuantityCase cases[] = {
        {I(0), I(21), I(1), {}},
        {Variant(), I(21), I(1), {}},
        {Variant::Null(), I(21), I(1), {}},
        {I(1), I(20), I(1), {}},
        {I(1), I(21), I(1), with(kCVolume, {kSetBVolume, "p6402_28_Set_Zaehler_B_volume/", kTotBV})},
        {I(2), I(22), I(1), with(kCMass, {kSetBMass, "p6402_28_Set_Zaehler_B_mass/", kTotBM})},
        {I(3), I(21), I(2), with(kCVolume, {kSetCVolume, "p10242_28_Set_Zaehler_C_volume/", kTotCV})},
        {I(1), I(22), I(2), with(kCMass, {kSetCMass, "p10242_28_Set_Zaehler_C_mass/", kTotCM})},
        {I(1), I(21), I(3), kCVolume},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("control " + Show(c.control) + " measured " + Show(c.measured) + " selection " +
                     Show(c.selection));
        // A new fixture for each row keeps the validity left by one combination from hiding an
        // error in the next.
        RulesFixture fx;
        fx.Set(kControlC, c.control);
        fx.Set(kCounter1, c.selection);
        // Counter A's totalizers are made valid beforehand, so finding them invalid later proves
        // that the change hid them.
        fx.SetValid({kTotAV, kTotAM}, true);
        fx.Change(kMeasuredC, c.measured);
        // Runs over the whole set instead of the shown list, so an element that wrongly stays
        // valid fails as well.
        for (const auto& tag : kCounterCAll) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), tag) != c.shown.end();
            EXPECT_EQ(fx.Valid(tag), shown) << tag;
        }
        // Selection 2 hides counter A's totalizers as well.
        const bool selection2 = !c.shown.empty() && platform::CLng(c.selection) == 2;
        // The rows that show nothing expect counter A's totalizers untouched, hence the test for
        // an empty shown list. In the row with control 3 and selection 2 both must be invalid, in
        // the row with selection 3 both stay valid.
        fx.ExpectValidity({kTotAV, kTotAM}, !selection2);
    }
}

// Even with control 0 the change of the measured value still acts on other counters' totalizers,
// depending on the selection, while counter D's own twelve elements are hidden whatever the
// selection is.
TEST(CounterQuantity, CountersDAndAHideTheSelectionsTotalizersEvenWhenOff)
{
    for (const Variant& selection : {I(1), I(2), I(3)}) {
        SCOPED_TRACE("selection " + Show(selection));
        RulesFixture fx;
        fx.Set(kControlD, I(0));
        fx.Set(kCounter1, selection);
        fx.Change(kMeasuredD, I(21));
        fx.ExpectValidity(kCounterDAll, false);
        const int s = platform::CLng(selection);
        // Selection 1 hides C's pair, selection 2 hides the pairs of B and A, and selection 3
        // leaves all six valid.
        fx.ExpectValidity({kTotCV, kTotCM}, s != 1);
        fx.ExpectValidity({kTotBV, kTotBM, kTotAV, kTotAM}, s != 2);
    }
}

// The order of steps matters here: the totalizer is shown with the other volume elements first,
// and the selection is applied after that. Were the two swapped, the totalizer would end up valid.
TEST(CounterQuantity, CounterAWithSelectionTwoHidesItsOwnTotalizerAgain)
{
    RulesFixture fx;
    fx.Set(kControlA, I(1));
    fx.Set(kCounter1, I(2));
    fx.Change(kMeasuredA, I(21));
    fx.ExpectValidity(kCounterAVolume, true);
    EXPECT_FALSE(fx.Valid(kTotAV));
    // The count pins the path as well as the result, since a rule that merely skipped showing the
    // totalizer would also leave it invalid.
    EXPECT_EQ(fx.Count(kTotAV), 3);  // hidden, shown, hidden

    // With selection 1 the last step falls on counter C's totalizers instead, so A's volume
    // totalizer stays shown.
    RulesFixture f2;
    f2.Set(kControlA, I(1));
    f2.Set(kCounter1, I(1));
    f2.Change(kMeasuredA, I(21));
    EXPECT_TRUE(f2.Valid(kTotAV));
    f2.ExpectValidity({kTotCV, kTotCM}, false);
}

// Checks the chain from control to measured value to quantity choice: changing the control
// switches the on list, and the announcement of the measured value in it then sets the quantity's
// elements.
TEST(CounterControlRules, TheControlSwitchesTheCountersElements)
{
    // Counter B's device objects belong to this list too, so counter C's control switches the
    // objects of both counters.
    const std::vector<std::string> onC = {
        kMeasuredC,
        "p38954_32_zaehler_c_zeitkonstante/p38954_32_zaehler_c_zeitkonstante",
        "p6402_28_Zaehler_B/",
        "p6451_28_Stop_Zaehler_B/",
        "p6450_28_Start_Zaehler_B/",
        "p10242_28_Zaehler_C/",
        "p10291_28_Stop_Zaehler_C/",
        "p10290_28_Start_Zaehler_C/"};
    // Off hides the on list and every element of counter C, the device objects of B and C included (the
    // announced measured value runs the quantity choice, which hides the rest).
    RulesFixture off;
    off.Change(kControlC, I(0));
    off.ExpectValidity(onC, false);
    off.ExpectValidity(kCounterCAll, false);

    RulesFixture on;
    // Starting from invalid makes the later check prove that the rule showed these elements.
    on.SetValid(onC, false);
    // Measured value and selection have to be in place before the control changes, because the
    // quantity choice runs within that change. With 22 and 1 it shows the mass elements and
    // counter B's mass Set object.
    on.Set(kMeasuredC, I(22));
    on.Set(kCounter1, I(1));
    on.Change(kControlC, I(2));
    on.ExpectValidity(onC, true);
    on.ExpectValidity(kCMass, true);
    on.ExpectValidity(kCVolume, false);
    // The Set objects are shown only by the quantity choice.
    EXPECT_TRUE(on.Valid("p6402_28_Set_Zaehler_B_mass/"));
    EXPECT_FALSE(on.Valid("p10242_28_Set_Zaehler_C_mass/"));

    // Values outside 0 to 3, and Null, switch nothing: the single announcement is the control's
    // own, and the measured value stays invalid as prepared.
    for (const Variant& v : {I(4), I(-1), Variant::Null()}) {
        RulesFixture other;
        other.SetValid({kMeasuredC}, false);
        other.Change(kControlC, v);
        EXPECT_EQ(other.Announced().size(), 1u) << Show(v);
        EXPECT_FALSE(other.Valid(kMeasuredC));
    }
    // An empty control counts as 0.
    RulesFixture empty;
    empty.Change(kControlD, Variant());
    EXPECT_FALSE(empty.Valid(kMeasuredD));
    EXPECT_FALSE(empty.Valid("p10498_28_Zaehler_D/"));
}

namespace {

// One set value, the device object it is copied into and the condition for the copy.
struct SetValueCase {
    std::string trigger;
    // The element whose quantity is consulted. Counter B's set values look at kMeasuredC, not at a
    // measured value of their own.
    std::string measured;
    // The quantity that lets the copy through: 21 for a volume set value, 22 for a mass one.
    int required;
    std::string target;
};

}  // namespace

// Runs each pair with both quantities, so the eight rows give eight copies and eight refusals.
TEST(CounterSetValueRules, ASetValueGoesIntoItsDeviceObjectOnlyForItsQuantity)
{
    const SetValueCase cases[] = {
        {"s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen", kMeasuredA, 21,
         "p6146_28_Set_Zaehler_A_volume/p6146_28_Set_Zaehler_A_volume"},
        {"s42815_32_setzwert_zaehler_a_masse_x_einh/p42813_32_setzwert_zaehler_a_masse", kMeasuredA, 22,
         "p6146_28_Set_Zaehler_A_mass/p6146_28_Set_Zaehler_A_mass"},
        {kSetBVolume, kMeasuredC, 21, "p6402_28_Set_Zaehler_B_volume/p6402_28_Set_Zaehler_B_volume"},
        {kSetBMass, kMeasuredC, 22, "p6402_28_Set_Zaehler_B_mass/p6402_28_Set_Zaehler_B_mass"},
        {kSetCVolume, kMeasuredC, 21, "p10242_28_Set_Zaehler_C_volume/p10242_28_Set_Zaehler_C_volume"},
        {kSetCMass, kMeasuredC, 22, "p10242_28_Set_Zaehler_C_mass/p10242_28_Set_Zaehler_C_mass"},
        {"s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen", kMeasuredD, 21,
         "p10498_28_Set_Zaehler_D_volume/p10498_28_Set_Zaehler_D_volume"},
        {"s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse", kMeasuredD, 22,
         "p10498_28_Set_Zaehler_D_mass/p10498_28_Set_Zaehler_D_mass"},
    };
    for (const auto& c : cases) {
        for (int measured : {21, 22}) {
            SCOPED_TRACE(c.trigger + " measuring " + std::to_string(measured));
            RulesFixture fx;
            fx.Set(c.measured, I(measured));
            // The start value 1.0 differs from the 1234.5 written later, so a copy that did not
            // happen can be told from one that did.
            fx.Set(c.target, Variant(1.0));
            // The target starts invalid because a copy that also showed it would otherwise go
            // unnoticed.
            fx.SetValid({c.target}, false);
            fx.Change(c.trigger, Variant(1234.5));
            if (measured == c.required) {
                EXPECT_TRUE(fx.Value(c.target).SameAs(Variant(1234.5)));
                // One announcement, from the copy itself; the preparing Set does not count, as the
                // 0 in the other branch confirms.
                EXPECT_EQ(fx.Count(c.target), 1);
            } else {
                EXPECT_TRUE(fx.Value(c.target).SameAs(Variant(1.0)));
                EXPECT_EQ(fx.Count(c.target), 0);
            }
            EXPECT_FALSE(fx.Valid(c.target));  // its validity is left alone
        }
    }
}

namespace {

// A trigger's value, values of other elements, and the validity expected of some elements afterwards
// (1 valid, 0 invalid, -1 as before, checked from both starting states).
struct OptionCase {
    std::string trigger;
    Variant value;
    // Set before the trigger changes and without a change of their own, for rules that combine two
    // elements.
    std::vector<std::pair<std::string, Variant>> others;
    // Elements a row leaves out are not checked, so a missing tag says nothing about what happens
    // to it.
    std::vector<std::pair<std::string, int>> expected;
};

// Mostly the settings that options show or hide. kLinOn and k3eOn are both, shown by one option
// and switching a value of their own, and kElectrodes is purely a trigger.
const std::string kSpikeDuration = "p33165_32_stoerimpulsdauer/p33165_32_stoerimpulsdauer";
const std::string kSpikeLimit = "s42404_32_pulsbegrenzung/p33166_32_stoerimpulsbegrenzung";
const std::string kNoiseLevel = "s42405_32_rauschpegel/p33167_32_rauschpegel";
const std::string kNoiseMin = "p33173_32_rauschminfaktor/p33173_32_rauschminfaktor";
const std::string kGk = "p33129_32_geberkonstante/p33129_32_geberkonstante";
const std::string kGkL = "p33130_32_geberkonstantel/p33130_32_geberkonstantel";
const std::string kLinOn = "p33141_32_lintest_ein/p33141_32_lintest_ein";
const std::string kLinValue = "p1081_12_lintestwert/p1081_12_lintestwert";
const std::string kSettle = "p33150_32_einschwingzeitwert/p33150_32_einschwingzeitwert";
const std::string kCondLimit = "s43120_32_grenzwert_leerlauf/p33183_32_la_acdiff_grenzwert";
const std::string kCondObserve = "TC_conductivity/observe_conductivity";
const std::string kElectrodes = "p33127_32_auswahl_elektrodenanzahl/p33127_32_auswahl_elektrodenanzahl";
const std::string k3eOn = "p33177_32_la_3e_ein/p33177_32_la_3e_ein";
const std::string k3eLimit = "s43121_32_grenzwert_vollrohr/p33189_32_la_3e_grenzwert";
const std::string kNoiseLimit = "s43122_32_grenzwert_rauschen/p33195_32_la_rauschm_grenzwert";
const std::string kNoiseValue = "p1091_12_rauschpegel/p1091_12_rauschpegel";
const std::string kFsLimit = "p33192_32_la_fsumsch_grenzwert/p33192_32_la_fsumsch_grenzwert";
const std::string kFsSignal = "p1088_12_la_fsumschsign/p1088_12_la_fsumschsign";
const std::string kNominal = "p33017_32_nennweite/p33017_32_nennweite";
const std::string kNominalTable = "p33019_32_nennweite_tabelleneingabe/p33019_32_nennweite_tabelleneingabe";

// The options themselves, used below as triggers.
const std::string kSpike = "p33169_32_stoerimpulsfilter/p33169_32_stoerimpulsfilter";
const std::string kNoise = "p33170_32_rauschunterdrueckung/p33170_32_rauschunterdrueckung";
const std::string kGkChoice = "p33139_32_auswahl_gk/p33139_32_auswahl_gk";
const std::string kSettling = "p33098_32_einschwingzeit/p33098_32_einschwingzeit";
const std::string kCond = "p33175_32_leitfaehigkeit_la_ein/p33175_32_leitfaehigkeit_la_ein";
const std::string kNoiseMeas = "p33179_32_rauschmessung_ein/p33179_32_rauschmessung_ein";
const std::string kFs = "p33178_32_la_fsvumsch_ein/p33178_32_la_fsvumsch_ein";
const std::string kNominalChoice = "p33018_32_auswahl_nennweiteneingabe/p33018_32_auswahl_nennweiteneingabe";

}  // namespace

// Compares the validity after a change with the table, whose -1 entries stand for values the rule
// must ignore.
TEST(SensorOptionRules, EachOptionShowsItsOwnSettings)
{
    // Options differ in what they ignore: 2 hides the spike settings but leaves the noise settings
    // alone. kGkChoice shows both constants for 0, the first for 1 and 3, the second for 2. Where
    // kLinOn is given, kLinValue ends up following it: choice 0 with kLinOn at 1 shows both,
    // choice 2 with kLinOn at 0 hides both.
    const OptionCase cases[] = {
        {kSpike, I(0), {}, {{kSpikeDuration, 0}, {kSpikeLimit, 0}}},
        {kSpike, I(2), {}, {{kSpikeDuration, 0}, {kSpikeLimit, 0}}},
        {kSpike, I(1), {}, {{kSpikeDuration, 1}, {kSpikeLimit, 1}}},
        {kSpike, I(3), {}, {{kSpikeDuration, -1}, {kSpikeLimit, -1}}},
        {kNoise, I(0), {}, {{kNoiseLevel, 0}, {kNoiseMin, 0}}},
        {kNoise, I(1), {}, {{kNoiseLevel, 1}, {kNoiseMin, 1}}},
        {kNoise, I(2), {}, {{kNoiseLevel, -1}, {kNoiseMin, -1}}},
        {kGkChoice, I(0), {{kLinOn, I(1)}}, {{kGk, 1}, {kGkL, 1}, {kLinOn, 1}, {kLinValue, 1}}},
        {kGkChoice, I(1), {}, {{kGk, 1}, {kGkL, 0}, {kLinOn, 0}}},
        {kGkChoice, I(3), {}, {{kGk, 1}, {kGkL, 0}, {kLinOn, 0}}},
        {kGkChoice, I(2), {{kLinOn, I(0)}}, {{kGk, 0}, {kGkL, 1}, {kLinOn, 0}, {kLinValue, 0}}},
        {kGkChoice, I(4), {}, {{kGk, -1}, {kGkL, -1}, {kLinOn, -1}}},
        {kSettling, I(0), {}, {{kSettle, 0}}},
        {kSettling, Variant(), {}, {{kSettle, 0}}},
        {kSettling, I(1), {}, {{kSettle, 1}}},
        {kSettling, I(2), {}, {{kSettle, -1}}},
        {kLinOn, I(0), {}, {{kLinValue, 0}}},
        {kLinOn, I(1), {}, {{kLinValue, 1}}},
        {kNominalChoice, I(1), {}, {{kNominal, 1}, {kNominalTable, 0}}},
        {kNominalChoice, I(2), {}, {{kNominal, 0}, {kNominalTable, 1}}},
        {kNominalChoice, I(0), {}, {{kNominal, -1}, {kNominalTable, -1}}},
    };
    for (const auto& c : cases) {
        // A single starting state could not prove the -1 rows. For kSpike at 3, a rule that
        // wrongly showed the settings would pass when they start valid and fails when they start
        // invalid.
        for (bool before : {true, false}) {
            SCOPED_TRACE(c.trigger + " = " + Show(c.value));
            RulesFixture fx;
            for (const auto& [tag, value] : c.others) fx.Set(tag, value);
            // Must come before the change, or it would overwrite the validity the rule has just
            // set.
            for (const auto& [tag, expected] : c.expected) fx.SetValid({tag}, before);
            fx.Change(c.trigger, c.value);
            for (const auto& [tag, expected] : c.expected)
                EXPECT_EQ(fx.Valid(tag), expected < 0 ? before : expected == 1) << tag;
        }
    }
}

// Works like the sensor option test, with the detection switches as triggers.
TEST(EmptyPipeRules, EachDetectionShowsItsOwnLimits)
{
    // The 3e limit depends on two elements. It is shown for k3eOn at 1 with electrode choice 1 or
    // 2 and hidden when either is 0. With electrode choice 3 or k3eOn at 2 it keeps its state. For
    // kCond, 1 shows the observation without the limit, 2 and 4 show both, and 5 leaves both
    // alone.
    const OptionCase cases[] = {
        {kCond, I(0), {}, {{kCondLimit, 0}, {kCondObserve, 0}}},
        {kCond, I(1), {}, {{kCondLimit, 0}, {kCondObserve, 1}}},
        {kCond, I(2), {}, {{kCondLimit, 1}, {kCondObserve, 1}}},
        {kCond, I(4), {}, {{kCondLimit, 1}, {kCondObserve, 1}}},
        {kCond, I(5), {}, {{kCondLimit, -1}, {kCondObserve, -1}}},
        {kElectrodes, I(0), {{k3eOn, I(1)}}, {{k3eOn, 0}, {k3eLimit, 0}}},
        {kElectrodes, I(2), {{k3eOn, I(1)}}, {{k3eOn, 1}, {k3eLimit, 1}}},
        {kElectrodes, I(3), {}, {{k3eOn, -1}}},
        {k3eOn, I(0), {{kElectrodes, I(1)}}, {{k3eLimit, 0}}},
        {k3eOn, I(1), {{kElectrodes, I(0)}}, {{k3eLimit, 0}}},
        {k3eOn, I(1), {{kElectrodes, I(1)}}, {{k3eLimit, 1}}},
        {k3eOn, I(1), {{kElectrodes, I(3)}}, {{k3eLimit, -1}}},
        {k3eOn, I(2), {{kElectrodes, I(1)}}, {{k3eLimit, -1}}},
        {kNoiseMeas, I(0), {}, {{kNoiseLimit, 0}, {kNoiseValue, 0}}},
        {kNoiseMeas, I(1), {}, {{kNoiseLimit, 1}, {kNoiseValue, 1}}},
        {kFs, I(0), {}, {{kFsLimit, 0}, {kFsSignal, 0}}},
        {kFs, I(1), {}, {{kFsLimit, 1}, {kFsSignal, 1}}},
        {kFs, I(2), {}, {{kFsLimit, -1}, {kFsSignal, -1}}},
    };
    for (const auto& c : cases) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(c.trigger + " = " + Show(c.value));
            RulesFixture fx;
            for (const auto& [tag, value] : c.others) fx.Set(tag, value);
            for (const auto& [tag, expected] : c.expected) fx.SetValid({tag}, before);
            fx.Change(c.trigger, c.value);
            for (const auto& [tag, expected] : c.expected)
                EXPECT_EQ(fx.Valid(tag), expected < 0 ? before : expected == 1) << tag;
        }
    }
}

// The tables above see the end state alone; here the sequence of announcements is compared, so a
// swapped, extra or missing one fails.
TEST(EmptyPipeRules, ConductivityOneHidesTheLimitBeforeShowingTheObservation)
{
    RulesFixture fx;
    fx.Change(kCond, I(1));
    EXPECT_EQ(fx.Announced(), (std::vector<std::string>{kCond, kCondLimit, kCondObserve}));
    RulesFixture nominal;
    // The same order holds when the nominal choice swaps its two inputs: the one to hide is
    // announced before the one to show.
    nominal.Change(kNominalChoice, I(2));
    EXPECT_EQ(nominal.Announced(), (std::vector<std::string>{kNominalChoice, kNominal, kNominalTable}));
}
