// Second catalogue builder: the remaining objects of terminal D, counters, HART polling address,
// calibration points, order code and serial numbers, displays, passwords, user units, special
// functions, HART variable assignment, counter commands, and its DTM-local elements. Whole numbers
// are handed to the factory as 16-bit integers, fractions as doubles.
#include "tolvane/catalogue/CatalogueRows.h"
#include "tolvane/catalogue/CatalogueTable.h"

namespace tolvane {
namespace {

using namespace catalogue_rows;

// Member rows with the control type that goes with their value type.
constexpr Row Code(StepList& b, const char* name, CatalogueInitial initial, int position)
{
    // The row already stands in b when a helper returns, so callers may drop the result; it is
    // returned to chain further settings such as ul2() or unit(). The helpers set neither of
    // these, so a caller that needs them must add them. A member row goes to the object opened
    // last in b, so rw() has to come before it.
    return b.member(name, kCode, initial, position).list();
}
constexpr Row Float(StepList& b, const char* name, CatalogueInitial initial, int position)
{
    return b.member(name, kFloat, initial, position).text();
}
constexpr Row PCode(StepList& b, const char* tag, int number, CatalogueInitial initial)
{
    // p() opens an object and gives it its own value in one call, whereas member() adds to an
    // object that is already open. The object ranges in the section titles therefore grow by one
    // for a p() or rw() and stay the same for a member row.
    return b.p(tag, number, kCode, initial).list();
}
constexpr Row PU16(StepList& b, const char* tag, int number, CatalogueInitial initial)
{
    return b.p(tag, number, kU16, initial).list();
}
constexpr Row PFloat(StepList& b, const char* tag, int number, CatalogueInitial initial)
{
    return b.p(tag, number, kFloat, initial).text();
}

// Upper limit of the preset values; too large for a 32-bit int, hence a double.
constexpr double kPresetMax = 1000000000000000.0;

// The constant is constexpr, so the lambda runs during compilation and a step that cannot be
// evaluated then breaks the build rather than the start of the program. Positions advance by 4 for
// each float: threshold at 5, hysteresis at 9, unit code at 13. The unit set on the floats and the
// initial value of the unit code are independent: volume flow has 28 beside 19, mass flow has 73
// for both.
constexpr auto kPulseDCutOff = Finish([] {
    StepList b;
    b.rw("s42433_32_puls_d_scheichmenge_volumen/", 42433);
    Float(b, "p42275_32_puls_d_smu_schwellw_volumen", I(0), 5).ul2().unit(28);
    Float(b, "p42277_32_puls_d_smu_hysterese_volumen", I(0), 9).ul2().unit(28);
    Code(b, "p42206_32_einheitxvolumendurchfluss", I(19), 13).ul2();
    b.rw("s42434_32_puls_d_schleichmenge_masse/", 42434);
    Float(b, "p42276_32_puls_d_smu_schwellw_masse", I(0), 5).ul2().unit(73);
    Float(b, "p42278_32_puls_d_smu_hysterese_masse", I(0), 9).ul2().unit(73);
    Code(b, "p42210_32_einheitxmassendurchfluss", I(73), 13).ul2();
    return b;
});

// Twelve objects with a code value of their own and no members. The first starts at 3, the other
// eleven at 1. Together with the two objects of the pulse output they bring the count to 14, where
// the title of this section ends.
constexpr auto kStatusOutputD = Finish([] {
    StepList b;
    PCode(b, "p42498_32_funktion_statusausgang_d/", 42498, I(3));
    PCode(b, "p42907_32_stat_d_ausgang_a_keine_funktion/", 42907, I(1));
    PCode(b, "p42700_32_status_d_strom_a_ctrl_/", 42700, I(1));
    PCode(b, "p42701_32_status_d_pulsxfreq_a_ctrl_/", 42701, I(1));
    PCode(b, "p42915_32_status_d_status_a_ctrl_/", 42915, I(1));
    PCode(b, "p42909_32_stat_d_ausgang_b_keine_funktion/", 42909, I(1));
    PCode(b, "p42702_32_status_d_strom_b_ctrl_/", 42702, I(1));
    PCode(b, "p42703_32_status_d_pulsxfreq_b_ctrl_/", 42703, I(1));
    PCode(b, "p42917_32_status_d_status_b_ctrl_/", 42917, I(1));
    PCode(b, "p42911_32_stat_d_ausgang_c_keine_funktion/", 42911, I(1));
    PCode(b, "p42704_32_status_d_strom_c_ctrl_/", 42704, I(1));
    PCode(b, "p42919_32_status_d_status_c_ctrl_/", 42919, I(1));
    return b;
});

// In the first three groups the hysteresis starts at one hundredth of the threshold: 0.025 for
// 2.5, 0.001 for 0.1 and 1 for 100. Keep that ratio in mind when changing one of the two. Whole
// numbers go through I() and fractions through D(), so changing 100 to 100.5 also means changing
// the wrapper.
constexpr auto kLimitSwitchD = Finish([] {
    StepList b;
    b.rw("s42435_32_grenzwert_d_durchflussgeschwindi/", 42435);
    Float(b, "p42279_32_schwelle_geschwindigkeit_d", D(2.5), 5).ul2().unit(21).range(-12, 12);
    Float(b, "p42284_32_hysterese_geschwindigkeit_d", D(0.025), 9).ul2().unit(21).range(-12, 12);
    Code(b, "p42202_32_einheitxgeschwindigkeit", I(21), 13).ul2();
    b.rw("s42436_32_grenzwert_d_volumendurchfluss/", 42436);
    Float(b, "p42280_32_schwelle_volumendurchf_d", D(0.1), 5).ul2().unit(28);
    Float(b, "p42285_32_hysterese_volumendurchf_d", D(0.001), 9).ul2().unit(28);
    Code(b, "p42206_32_einheitxvolumendurchfluss", I(19), 13).ul2();
    b.rw("s42437_32_grenzwert_d_massedurchfluss/", 42437);
    Float(b, "p42281_32_schwelle_massedurchf_d", I(100), 5).ul2().unit(73);
    Float(b, "p42286_32_hysterese_massedurchf_d", I(1), 9).ul2().unit(73);
    Code(b, "p42210_32_einheitxmassendurchfluss", I(73), 13).ul2();
    // This group has a threshold but no hysteresis, so the unit code follows directly at 9 instead
    // of 13. A second float added here would need position 9 and would push the code to 13.
    b.rw("s42438_32_grenzwert_d_spulentemperatur/", 42438);
    // The limits and the initial value have two decimals and the format keeps two, so 373.15 is
    // not shortened when shown.
    Float(b, "p42282_32_schwelle_spulentemperatur_d", D(373.15), 5)
        .ul2()
        .unit(35)
        .range(233.15, 473.15)
        .format("#0.00");
    Code(b, "p42214_32_einheitxtemperatur", I(32), 9).ul2();
    b.rw("s42439_32_grenzwert_d_leitfaehigkeit/", 42439);
    Float(b, "p42283_32_schwelle_leitfaehigkeit_d", D(0.04), 5).unit(243).range(0, 5);
    // The hysteresis has a tighter upper limit than its threshold, 0.9999 against 5.
    Float(b, "p42288_32_hysterese_leitfaehigkeit_d", D(0.02), 9).ul2().unit(243).range(0, 0.9999);
    Code(b, "p42218_32_einheitxleitfaehigkeit", I(67), 13).ul2();
    b.rw("s42979_32_grenzwert_diagnose_d/", 42979);
    Float(b, "p42977_32_schwelle_diagnose_d", I(1), 5);
    Float(b, "p42978_32_hysterese_diagnose_d", I(0), 9).ul2();
    Code(b, "p42188_32_einheit_diagnose", I(67), 13).ul2();
    PCode(b, "p38402_32_grenzwertschalter_d_signal/", 38402, I(1)).ul2();
    return b;
});

// Low-flow cut-off of a counter: value and hysteresis of a flow with its unit code.
constexpr void CutOff(StepList& b, const char* tag, int number, const char* value, const char* hysteresis,
                      int unit, const char* unitMember, int unitInitial)
{
    // Opens one object and fills it, so a call counts as one in the section title. The unit of the
    // floats and the initial unit code are separate arguments because they differ for volume flow:
    // 28 and 19. For mass flow both are 73. Both floats start at 0 and have no range.
    b.rw(tag, number);
    Float(b, value, I(0), 5).ul2().unit(unit);
    Float(b, hysteresis, I(0), 9).ul2().unit(unit);
    Code(b, unitMember, I(unitInitial), 13).ul2();
}

// Preset value of a counter with its unit code.
constexpr void Preset(StepList& b, const char* tag, int number, const char* value, CatalogueInitial initial,
                      int unit, const char* unitMember)
{
    // Here one argument serves both as the unit of the float and as the initial unit code, so the
    // two cannot drift apart: 43 and 43 for volume, 61 and 61 for mass. With a single float in
    // front of it, the code sits at 9.
    b.rw(tag, number);
    Float(b, value, initial, 5).ul2().unit(unit).range(0, kPresetMax);
    Code(b, unitMember, I(unit), 9);
}

// Set value of a counter with its unit code.
constexpr void SetValue(StepList& b, const char* tag, int number, const char* value, int unit,
                        const char* unitMember)
{
    // Laid out like a preset, but the value starts at 0 and has no range, so neither a lower nor
    // an upper limit is set here.
    b.rw(tag, number);
    Float(b, value, I(0), 5).ul2().unit(unit);
    Code(b, unitMember, I(unit), 9);
}

// These member names are used again under many objects, so a name alone does not identify a row;
// the object it was added to is needed as well. The same holds where the names are written out in
// full, as in the limit switch section.
constexpr const char* kVolumeFlowUnit = "p42206_32_einheitxvolumendurchfluss";
constexpr const char* kMassFlowUnit = "p42210_32_einheitxmassendurchfluss";
constexpr const char* kVolumeUnit = "p42198_32_einheitxvolumen";
constexpr const char* kMassUnit = "p42199_32_einheitxmasse";

// The 31 objects come in the order in which they are opened, which mixes the counters: first C,
// with the set values of B and C, then D and A. An object added in the middle shifts the numbers
// of those after it, so the ranges in this and the later section titles would have to be changed
// too.
constexpr auto kCounters = Finish([] {
    StepList b;
    PCode(b, "p43330_32_zaehler_1_auswahl/", 43330, I(2)).ul2();
    PCode(b, "p39002_32_zaehler_c_steuerung/", 39002, I(2));
    PU16(b, "p42143_32_messwert_zaehler_c/", 42143, I(21));
    CutOff(b, "s43300_32_zaehler_c_smu_volumendurchfl/", 43300, "p43301_32_zaehler_c_smu_wert_volumendurchfl",
           "p43302_32_zaehler_c_smu_hysterese_volumendu", 28, kVolumeFlowUnit, 19);
    CutOff(b, "s43303_32_zaehler_c_smu_massedfl/", 43303, "p43304_32_zaehler_c_smu_wert_massedfl",
           "p43305_32_zaehler_c_smu_hysteres_massedfl", 73, kMassFlowUnit, 73);
    // The time constant of C is built without ul2(), those of D and A further down with it; the
    // range of 0 to 100 and the initial value 0 are the same for all three.
    PFloat(b, "p38954_32_zaehler_c_zeitkonstante/", 38954, I(0)).unit(51).range(0, 100);
    Preset(b, "s43307_32_zaehler_c_vorwahlwert_volumen_ein/", 43307,
           "p43306_32_zaehler_c_vorwahlwert_volumen", D(0.001), 43, kVolumeUnit);
    Preset(b, "s43309_32_zaehler_c_vorwahlwert_masse_einhe/", 43309, "p43308_32_zaehler_c_vorwahlwert_masse",
           I(1), 61, kMassUnit);
    SetValue(b, "s42794_32_setzwert_zaehler_b_vol_x_einh/", 42794, "p42792_32_setzwert_zaehler_b_volumen", 43,
             kVolumeUnit);
    SetValue(b, "s42795_32_setzwert_zaehler_b_masse_x_einh/", 42795, "p42793_32_setzwert_zaehler_b_masse", 61,
             kMassUnit);
    SetValue(b, "s42788_32_setzwert_zaehler_c_vol_x_einh/", 42788, "p42786_32_setzwert_zaehler_c_volumen", 43,
             kVolumeUnit);
    SetValue(b, "s42789_32_setzwert_zaehler_c_masse_x_einh/", 42789, "p42787_32_setzwert_zaehler_c_masse", 61,
             kMassUnit);
    PCode(b, "p43331_32_zaehler_2_auswahl/", 43331, I(1)).ul2();
    PCode(b, "p39027_32_zaehler_d_steuerung/", 39027, I(1));
    PCode(b, "p38202_32_zaehler_a_steuerung/", 38202, I(1));
    PU16(b, "p42153_32_messwert_zaehler_d/", 42153, I(21));
    PU16(b, "p42154_32_messwert_zaehler_a/", 42154, I(22));
    CutOff(b, "s43320_32_zaehler_d_smu_volumendurchfl/", 43320, "p43321_32_zaehler_d_smu_wert_volumendurchfl",
           "p43322_32_zaehler_d_smu_hysterese_volumendu", 28, kVolumeFlowUnit, 19);
    CutOff(b, "s43340_32_zaehler_a_smu_volumendurchfl/", 43340, "p43341_32_zaehler_a_smu_wert_volumendurchfl",
           "p43342_32_zaehler_a_smu_hysterese_volumendu", 28, kVolumeFlowUnit, 19);
    CutOff(b, "s43323_32_zaehler_d_smu_massedfl/", 43323, "p43324_32_zaehler_d_smu_wert_massedfl",
           "p43325_32_zaehler_d_smu_hysteres_massedfl", 73, kMassFlowUnit, 73);
    CutOff(b, "s43343_32_zaehler_a_smu_massedfl/", 43343, "p43344_32_zaehler_a_smu_wert_massedfl",
           "p43345_32_zaehler_a_smu_hysteres_massedfl", 73, kMassFlowUnit, 73);
    PFloat(b, "p38979_32_zaehler_d_zeitkonstante/", 38979, I(0)).ul2().unit(51).range(0, 100);
    PFloat(b, "p38154_32_zaehler_a_zeitkonstante/", 38154, I(0)).ul2().unit(51).range(0, 100);
    Preset(b, "s43327_32_zaehler_d_vorwahlwert_volumen_ein/", 43327,
           "p43326_32_zaehler_d_vorwahlwert_volumen", D(0.001), 43, kVolumeUnit);
    Preset(b, "s43347_32_zaehler_a_vorwahlwert_volumen_ein/", 43347,
           "p43346_32_zaehler_a_vorwahlwert_volumen", D(0.001), 43, kVolumeUnit);
    Preset(b, "s43329_32_zaehler_d_vorwahlwert_masse_einhe/", 43329, "p43328_32_zaehler_d_vorwahlwert_masse",
           I(1), 61, kMassUnit);
    Preset(b, "s43349_32_zaehler_a_vorwahlwert_masse_einhe/", 43349, "p43348_32_zaehler_a_vorwahlwert_masse",
           I(1), 61, kMassUnit);
    SetValue(b, "s42782_32_setzwert_zaehler_d_vol_x_einh/", 42782, "p42780_32_setzwert_zaehler_d_volumen", 43,
             kVolumeUnit);
    SetValue(b, "s42814_32_setzwert_zaehler_a_vol_x_einh/", 42814, "p42812_32_setzwert_zaehler_a_volumen", 43,
             kVolumeUnit);
    SetValue(b, "s42783_32_setzwert_zaehler_d_masse_x_einh/", 42783, "p42781_32_setzwert_zaehler_d_masse", 61,
             kMassUnit);
    SetValue(b, "s42815_32_setzwert_zaehler_a_masse_x_einh/", 42815, "p42813_32_setzwert_zaehler_a_masse", 61,
             kMassUnit);
    return b;
});

// A customer calibration point of a current output, in ampere.
constexpr void CalibrationPoint(StepList& b, const char* tag, int number, bool second)
{
    // The flag picks the initial value and the limits together, so that the start always lies
    // inside its range: 0.004 within 0.0036 to 0.0055 for the first point, 0.02 within 0.0185 to
    // 0.0215 for the second. The limits are set through the Row after it was returned, which still
    // changes the entry in b.
    Row row = PFloat(b, tag, number, D(second ? 0.02 : 0.004)).unit(180);
    if (second) {
        row.range(0.0185, 0.0215);
    } else {
        row.range(0.0036, 0.0055);
    }
}

// The read-only objects are opened with ro() and given their value by a separate own(), because
// p() takes no placement. Where the tag reads _28_, the sub-number 29 is passed explicitly; the
// tags with _32_ rely on the default.
constexpr auto kPollingAddressAndSerials = Finish([] {
    StepList b;
    b.ro("p14003_32_hart_polling_address/", 14003);
    // The range of 0 to 15 is that of the four-bit polling address in a HART short frame.
    b.own(kCode, I(0), Placement::ReadOnly).list().ul2().range(0, 15).flags(1);
    CalibrationPoint(b, "p23557_32_customer_calibration_point_1/", 23557, false);
    CalibrationPoint(b, "p24069_32_customer_calibration_point_1/", 24069, false);
    CalibrationPoint(b, "p23558_32_customer_calibration_point_2/", 23558, true);
    CalibrationPoint(b, "p24070_32_customer_calibration_point_2/", 24070, true);
    b.ro("p32518_28_cxnummer_produktion/", 32518, 29);
    // The initial text has exactly ten characters and so fills the declared length; a longer
    // default needs a larger Text().
    b.own(Text(10), T("TX52011100"), Placement::ReadOnly).text().ul2().flags(1).unpacked();
    b.ro("p32514_32_seriennummer_system/", 32514);
    b.own(Text(16), T("")).text().ul2().flags(1).unpacked();
    b.ro("p32516_28_seriennummer_elektronik/", 32516, 29);
    b.own(kU32, I(0)).text().ul2().flags(1);
    return b;
});

// Measuring range of a display: lower value at 5, upper at 9, unit code at 13.
struct DisplayRange {
    // The tag and number open the object; lower and upper are the names of its two float members.
    // Units, limits and initial values are not stored here, since DisplayRanges takes them from
    // the place of the entry in the array.
    const char* tag;
    int number;
    const char* lower;
    const char* upper;
};

constexpr void DisplayRanges(StepList& b, const std::array<DisplayRange, 6>& r, const char* diagnosisUnit)
{
    // The index decides how an entry is treated: 0 flow velocity, 1 volume flow, 2 mass flow, 3
    // coil temperature, 4 conductivity, 5 diagnosis. Two entries swapped in a table would still
    // compile but would get each other's units, limits and initial values. Each call opens six
    // objects with three members each.
    b.rw(r[0].tag, r[0].number);
    Float(b, r[0].lower, I(0), 5).ul2().unit(21).range(0, 12);
    Float(b, r[0].upper, I(5), 9).ul2().unit(21).range(0, 12);
    Code(b, "p42202_32_einheitxgeschwindigkeit", I(21), 13).ul2();
    b.rw(r[1].tag, r[1].number);
    Float(b, r[1].lower, I(0), 5).ul2().unit(28);
    Float(b, r[1].upper, D(0.15), 9).ul2().unit(28);
    Code(b, kVolumeFlowUnit, I(19), 13).ul2();
    b.rw(r[2].tag, r[2].number);
    Float(b, r[2].lower, I(0), 5).ul2().unit(73);
    Float(b, r[2].upper, I(200), 9).ul2().unit(73);
    Code(b, kMassFlowUnit, I(73), 13).ul2();
    b.rw(r[3].tag, r[3].number);
    Float(b, r[3].lower, D(273.15), 5).ul2().unit(35).range(233.15, 473.15).format("#0.00");
    Float(b, r[3].upper, D(373.15), 9).ul2().unit(35).range(233.15, 473.15).format("#0.00");
    Code(b, "p42214_32_einheitxtemperatur", I(32), 13).ul2();
    b.rw(r[4].tag, r[4].number);
    // The lower value may go up to 0.9999 and the upper one up to 5, so the two limits of this
    // pair differ on purpose of the table and must not be merged.
    Float(b, r[4].lower, I(0), 5).ul2().unit(243).range(0, 0.9999);
    Float(b, r[4].upper, D(0.1), 9).ul2().unit(243).range(0, 5);
    Code(b, "p42218_32_einheitxleitfaehigkeit", I(67), 13).ul2();
    b.rw(r[5].tag, r[5].number);
    // The diagnosis values carry neither a unit nor a range; their unit code is the only member
    // whose name comes from the caller.
    Float(b, r[5].lower, I(0), 5).ul2();
    Float(b, r[5].upper, I(10), 9).ul2();
    Code(b, diagnosisUnit, I(67), 13).ul2();
}

// Bar-graph limits, low-flow cut-off and time constant of a display.
constexpr void DisplayScaling(StepList& b, const char* limits, int limitsNumber, const char* lower,
                              const char* upper, const char* cutOff, int cutOffNumber, const char* threshold,
                              const char* hysteresis, const char* timeConstant, int timeConstantNumber)
{
    // Opens three objects: the limits and the cut-off with two floats each, and the time constant
    // with a value of its own. All four floats share unit 57. The limits start at -120 and 120
    // inside -150 to 150. The time constant starts at 3 and may not go below 0.1, unlike those of
    // the counters, which may be 0.
    b.rw(limits, limitsNumber);
    Float(b, lower, I(-120), 5).ul2().unit(57).range(-150, 150);
    Float(b, upper, I(120), 9).ul2().unit(57).range(-150, 150);
    b.rw(cutOff, cutOffNumber);
    Float(b, threshold, I(0), 5).ul2().unit(57).range(0, 20);
    Float(b, hysteresis, I(0), 9).ul2().unit(57).range(0, 20);
    PFloat(b, timeConstant, timeConstantNumber, I(3)).ul2().unit(51).range(0.1, 100);
}

// The entries must keep the order that DisplayRanges expects. The member numbers do not tell lower
// from upper: 43101 is the lower value and 43100 the upper, but for the diagnosis 42971 is the
// lower and 42972 the upper. Go by 0xxwert and 100xxwert in the names.
constexpr std::array<DisplayRange, 6> kDisplay1Ranges{{
    {"s43110_32_messbereich_disp1_durchflussgesc/", 43110, "p43101_32_0xxwert_geschwindigkeit_disp1",
     "p43100_32_100xxwert_geschwindigkeit_disp1"},
    {"s43111_32_messbereich_disp1_volumendurchfl/", 43111, "p43103_32_0xxwert_volumendurchfluss_disp1",
     "p43102_32_100xxwert_volumendurchfl__disp1"},
    {"s43112_32_messbereich_disp1_massedurchflus/", 43112, "p43105_32_0xxwert_massendurchfluss_disp1",
     "p43104_32_100xxwert_massendurchfluss_disp1"},
    {"s43113_32_messbereich_disp1_spulentemperat/", 43113, "p43107_32_0xxwert_spulentemperatur_disp1",
     "p43106_32_100xxwert_spulentemperatur_disp1"},
    {"s43114_32_messbereich_disp1_leitfaehigkeit/", 43114, "p43109_32_0xxwert_leitfaehigkeit_disp1",
     "p43108_32_100xxwert_leitfaehigkeit_disp1"},
    {"s42973_32_messbereich_diagnose_disp1/", 42973, "p42971_32_0xxwert_diagnose_disp1",
     "p42972_32_100xxwert_diagnose_disp1"},
}};

// Same order as for display 1. The first five entries have numbers 40 higher, for example 43150
// for 43110 and 43141 for 43101; the diagnosis entry is only 3 higher, 42976 for 42973, so one
// offset does not fit the whole table.
constexpr std::array<DisplayRange, 6> kDisplay2Ranges{{
    {"s43150_32_messbereich_disp2_durchflussgesc/", 43150, "p43141_32_0xxwert_geschwindigkeit_disp2",
     "p43140_32_100xxwert_geschwindigkeit_disp2"},
    {"s43151_32_messbereich_disp2_volumendurchfl/", 43151, "p43143_32_0xxwert_volumendurchfluss_disp2",
     "p43142_32_100xxwert_volumendurchfl__disp2"},
    {"s43152_32_messbereich_disp2_massedurchflus/", 43152, "p43145_32_0xxwert_massendurchfluss_disp2",
     "p43144_32_100xxwert_massendurchfluss_disp2"},
    {"s43153_32_messbereich_disp2_spulentemperat/", 43153, "p43147_32_0xxwert_spulentemperatur_disp2",
     "p43146_32_100xxwert_spulentemperatur_disp2"},
    {"s43154_32_messbereich_disp2_leitfaehigkeit/", 43154, "p43149_32_0xxwert_leitfaehigkeit_disp2",
     "p43148_32_100xxwert_leitfaehigkeit_disp2"},
    {"s42976_32_messbereich_diagnose_disp2/", 42976, "p42974_32_0xxwert_diagnose_disp2",
     "p42975_32_100xxwert_diagnose_disp2"},
}};

// The count of 23 objects is made up of 3 single ones, 6 from DisplayRanges, 3 from DisplayScaling
// and the 11 formats and line objects at the end, which gives 61 to 83.
constexpr auto kDisplay1 = Finish([] {
    StepList b;
    PCode(b, "p43162_32_standardanzeige/", 43162, I(0)).ul2();
    PCode(b, "p42325_32_display_1_darstellung/", 42325, I(2));
    PU16(b, "p42300_32_display_1_v_objektnummer/", 42300, I(21));
    DisplayRanges(b, kDisplay1Ranges, "p42188_32_einheitxdiagnose");
    DisplayScaling(b, "s43115_32_display_1_begrenzung/", 43115, "p42303_32_display_1_untere_grenze",
                   "p42302_32_display_1_obere_grenze", "s43116_32_display_1_smu/", 43116,
                   "p42305_32_display_1_smu_schwelle", "p42306_32_display_1_smu_hysterese",
                   "p42304_32_display_1_zeitkonstante/", 42304);
    PCode(b, "p43117_32_display_1_format_l1_einzeilig/", 43117, I(1));
    PCode(b, "p43118_32_display_1_format_l1_zweizeilig/", 43118, I(1));
    PCode(b, "p43119_32_display_1_format_l1_dreizeilig/", 43119, I(1));
    PCode(b, "p42745_32_display_1b_objekt_l2/", 42745, I(255));
    PCode(b, "p42329_32_display_1_objekt_l2/", 42329, I(255));
    PCode(b, "p42850_32_display_1f_objekt_l2/", 42850, I(255));
    PCode(b, "p42331_32_display_1_format_l2/", 42331, I(2));
    PCode(b, "p42746_32_display_1b_objekt_l3/", 42746, I(13));
    PCode(b, "p42332_32_display_1_objekt_l3/", 42332, I(6));
    PCode(b, "p42851_32_display_1f_objekt_l3/", 42851, I(11));
    PCode(b, "p42334_32_display_1_format_l3/", 42334, I(3));
    return b;
});

// Also 23 objects, but split differently: 5 single ones in front, 6 ranges, 3 for the scaling and
// 9 at the end, which gives 84 to 106. The two displays share the helpers, so a change of a limit
// or initial value there affects both.
constexpr auto kDisplay2 = Finish([] {
    StepList b;
    PCode(b, "p42375_32_display_2_darstellung/", 42375, I(3));
    // The three initial values run on from 256 to 258. They do not fit in one byte, so these
    // objects need the 16-bit type.
    PU16(b, "p23023_32_ui16_displayailine1/", 23023, I(256));
    PU16(b, "p23024_32_ui16_displayailine2/", 23024, I(257));
    PU16(b, "p23025_32_ui16_displayailine3/", 23025, I(258));
    PU16(b, "p42350_32_display_2_v_objektnummer/", 42350, I(24));
    DisplayRanges(b, kDisplay2Ranges, "p42188_32_einheitxdiagnose");
    DisplayScaling(b, "s43155_32_display_2_begrenzung/", 43155, "p42353_32_display_2_untere_grenze",
                   "p42352_32_display_2_obere_grenze", "s43156_32_display_2_smu/", 43156,
                   "p42355_32_display_2_smu_schwelle", "p42356_32_display_2_smu_hysterese",
                   "p42354_32_display_2_zeitkonstante/", 42354);
    PCode(b, "p43157_32_display_2_format_l1_einzeilig/", 43157, I(3));
    PCode(b, "p43158_32_display_2_format_l1_zweizeilig/", 43158, I(3));
    PCode(b, "p43159_32_display_2_format_l1_dreizeilig/", 43159, I(3));
    PCode(b, "p42747_32_display_2b_objekt_l2/", 42747, I(13));
    PCode(b, "p42379_32_display_2_objekt_l2/", 42379, I(6));
    PCode(b, "p42381_32_display_2_format_l2/", 42381, I(3));
    PCode(b, "p42748_32_display_2b_objekt_l3/", 42748, I(14));
    PCode(b, "p42382_32_display_2_objekt_l3/", 42382, I(14));
    PCode(b, "p42384_32_display_2_format_l3/", 42384, I(3));
    return b;
});

// A user unit: its text (any character, coded unpacked) and its factor, which must be above 0.
constexpr void UserUnit(StepList& b, const char* textTag, int textNumber, const char* text,
                        const char* factorTag, int factorNumber, int factor)
{
    // Opens two objects, the text first and the factor second. The text has a declared length of
    // 7, so a longer default needs a larger length. The factor has no upper limit, only the rule
    // that it is above 0.
    b.p(textTag, textNumber, Text(7), T(text)).text().ul2().noRange().unpacked();
    PFloat(b, factorTag, factorNumber, I(factor)).ul2().aboveZero();
}

constexpr auto kPasswordsAndUserUnits = Finish([] {
    StepList b;
    // The limit of 9999 allows four digits at most, and the four zeros of the format pad shorter
    // numbers, so that 42 reads 0042. The initial value is 0. Both password objects have the same
    // settings and should be changed together.
    b.p("p43160_32_passwort_quick_setup/", 43160, kU16, I(0))
        .text()
        .ul2()
        .range(0, 9999)
        .format("####0000")
        .masked();
    b.p("p43161_32_passwort_setup/", 43161, kU16, I(0))
        .text()
        .ul2()
        .range(0, 9999)
        .format("####0000")
        .masked();
    // A cubic metre is 10 hectolitres, which agrees with the factor 10 of the two hl units; the kg
    // units have the factor 1.
    UserUnit(b, "p32391_32_user_unit_text_volumenfluss/", 32391, "hl/s",
             "p32389_32_user_unit_factor_volumenfluss/", 32389, 10);
    UserUnit(b, "p32399_32_user_unit_text_massefluss/", 32399, "kg/s",
             "p32397_32_user_unit_faktor_massefluss/", 32397, 1);
    UserUnit(b, "p32383_32_user_unit_text_volume/", 32383, "hl", "p32381_32_user_unit_factor_volume/", 32381,
             10);
    UserUnit(b, "p32387_32_user_unit_text_mass/", 32387, "kg", "p32385_32_user_unit_factor_mass/", 32385, 1);
    // The superscript three is written as an escape, so the text does not depend on the encoding
    // of the source file.
    UserUnit(b, "p32403_32_user_unit_text_dichte/", 32403, "kg/m\u00b3", "p32401_32_user_unit_faktor_dichte/",
             32401, 1);
    return b;
});

// The two calibration points belong to the same series as the four in the earlier section: 23813
// lies 256 above 23557 and 256 below 24069, and likewise 23814 between 23558 and 24070. The two
// factors below them start equal at 0.5 but have different upper limits, 1 and 1.1.
constexpr auto kCalibrationAndSpecialFunctions = Finish([] {
    StepList b;
    CalibrationPoint(b, "p23813_32_customer_calibration_point_1/", 23813, false);
    CalibrationPoint(b, "p23814_32_customer_calibration_point_2/", 23814, true);
    PFloat(b, "p33146_32_gkh_faktor/", 33146, I(1)).ul2().range(0.1, 10);
    PCode(b, "p33140_32_fctnachbr_ein/", 33140, I(0)).ul2();
    PFloat(b, "p33134_32_nachbrfsnom/", 33134, D(0.5)).ul2().range(0.1, 1);
    PFloat(b, "p33135_32_nachbrfsist/", 33135, D(0.5)).ul2().range(0.1, 1.1);
    return b;
});

// Value holders of the HART I/O pages; their tags end in "/" although they are no objects.
constexpr auto kIoSelectors = Finish([] {
    // Rows made with local() open no catalogue object, so this section has no object range in its
    // title and the next one goes on with 125. The names differ only in their suffix in places, so
    // the whole name has to be kept.
    StepList b;
    for (const char* name :
         {"p42103_32_messwert_klemme_io_hart_a/", "p42103_32_messwert_klemme_io_hart_a_curr/",
          "p42103_32_messwert_klemme_io_hart_a_freq/", "p42123_32_messwert_klemme_io_hart_c_curr/",
          "p42133_32_messwert_klemme_io_hart_d_freq/"}) {
        b.local(name, kU16, I(21)).list().mode(144);
    }
    for (const char* name :
         {"p42113_32_messwert_klemme_io_hart_b_curr/", "p42113_32_messwert_klemme_io_hart_b_freq/"}) {
        // A loop of its own because these two start at 20 instead of 21; type, control and mode
        // are the same.
        b.local(name, kU16, I(20)).list().mode(144);
    }
    return b;
});

// Six objects with consecutive numbers, in pairs for display_io and io2. The pairs start with
// equal values, 21 and 21 or 14 and 14, except for the middle one with 6 and 13.
constexpr auto kHartVariables = Finish([] {
    StepList b;
    PU16(b, "p14117_32_hartvarfreesvin_display_io/", 14117, I(21)).ul2();
    PU16(b, "p14118_32_hartvarfreesvin_io2/", 14118, I(21)).ul2();
    PU16(b, "p14119_32_hartvarfreetvin_display_io/", 14119, I(6)).ul2();
    PU16(b, "p14120_32_hartvarfreetvin_io2/", 14120, I(13)).ul2();
    PU16(b, "p14121_32_hartvarfreeqvin_display_io/", 14121, I(14)).ul2();
    PU16(b, "p14122_32_hartvarfreeqvin_io2/", 14122, I(14)).ul2();
    return b;
});

// A counter command: a write-only object of sub-number 29 with its value written at 5.
constexpr Row Command(StepList& b, ObjectKind kind, const char* tag, int number, ValueKind type,
                      CatalogueInitial initial)
{
    // Opens the object and adds its value in one go, like p(), but with a kind chosen by the
    // caller, a fixed sub-number and a write-only placement. The Row is returned so that the set
    // commands can add their unit.
    b.object(kind, tag, number, 29);
    return b.own(type, initial, Placement::WriteOnly).button();
}

// The numbers follow a pattern: from the base number of a counter, the start command is 48 higher
// and the stop command 49 higher. Counter A has 6146, 6194 and 6195, counter D has 10498, 10546
// and 10547. Counters B and D lie 256 above A and C.
constexpr auto kCounterCommands = Finish([] {
    StepList b;
    constexpr ObjectKind w = ObjectKind::WriteOnly;
    constexpr ObjectKind w16 = ObjectKind::WriteOnlyPlus16;
    Command(b, w, "p6146_28_Zaehler_A/", 6146, kDouble, I(0));
    Command(b, w, "p6402_28_Zaehler_B/", 6402, kDouble, I(0));
    Command(b, w, "p10242_28_Zaehler_C/", 10242, kDouble, I(0));
    Command(b, w, "p10498_28_Zaehler_D/", 10498, kDouble, I(0));
    // The set commands reuse the number of the plain command above, 6146 for counter A, and the
    // volume and mass variants share it as well. They differ in kind, tag and unit, so the number
    // must not be used alone as a key.
    Command(b, w16, "p6146_28_Set_Zaehler_A_volume/", 6146, kDouble, I(100)).unit(43);
    Command(b, w16, "p6146_28_Set_Zaehler_A_mass/", 6146, kDouble, I(100)).unit(61);
    Command(b, w16, "p6402_28_Set_Zaehler_B_volume/", 6402, kDouble, I(100)).unit(43);
    Command(b, w16, "p6402_28_Set_Zaehler_B_mass/", 6402, kDouble, I(100)).unit(61);
    Command(b, w16, "p10242_28_Set_Zaehler_C_volume/", 10242, kDouble, I(100)).unit(43);
    Command(b, w16, "p10242_28_Set_Zaehler_C_mass/", 10242, kDouble, I(100)).unit(61);
    Command(b, w16, "p10498_28_Set_Zaehler_D_volume/", 10498, kDouble, I(100)).unit(43);
    Command(b, w16, "p10498_28_Set_Zaehler_D_mass/", 10498, kDouble, I(100)).unit(61);
    Command(b, w, "p6195_28_Stop_Zaehler_A/", 6195, kCode, I(0));
    Command(b, w, "p6451_28_Stop_Zaehler_B/", 6451, kCode, I(0));
    Command(b, w, "p10291_28_Stop_Zaehler_C/", 10291, kCode, I(0));
    Command(b, w, "p10547_28_Stop_Zaehler_D/", 10547, kCode, I(0));
    Command(b, w, "p6194_28_Start_Zaehler_A/", 6194, kCode, I(0));
    Command(b, w, "p6450_28_Start_Zaehler_B/", 6450, kCode, I(0));
    Command(b, w, "p10290_28_Start_Zaehler_C/", 10290, kCode, I(0));
    Command(b, w, "p10546_28_Start_Zaehler_D/", 10546, kCode, I(0));
    return b;
});

// Element mode of the command-48 bytes: the runtime's bits 0x100000 and 0x80 only.
constexpr int kCmd48Mode = 0x100000 | 0x80;

// These rows belong to the DTM and not to an object of the device, so they add nothing to the
// object count, which ends at 150 with the counter commands.
constexpr auto kLocalElements = Finish([] {
    StepList b;
    b.local("txtCurrentCNumber", Text(-1), I(0)).control(0).mode(144).flags(1).unpacked();
    for (const char* name :
         {"cbCNumberDetectPos1", "cbCNumberDetectPos5", "cbCNumberDetectPos6", "cbCNumberDetectPos7",
          "cbCNumberDetectPos8", "cbCNumberDetectPos9", "cbCNumberDetectPos10"}) {
        // The positions are 1 and 5 to 10, without 2 to 4. These rows have flags(1), which the
        // question rows in the next loop do not, so the two loops cannot simply be joined.
        b.local(name, kCode, I(0)).list().mode(144).flags(1);
    }
    for (const char* name :
         {"device_detect_cb_Question1", "device_detect_cb_Question2", "device_detect_cb_Question3",
          "device_detect_cb_Question4", "device_detect_cb_Question5", "device_detect_cb_Question6"}) {
        b.local(name, kCode, I(0)).list().mode(144);
    }
    // The byte numbers have gaps, for example from 05 to 08 and from 08 to 11, so they cannot be
    // produced by counting; a further byte has to be added by name.
    for (const char* name : {"Cmd48_Byte00", "Cmd48_Byte01", "Cmd48_Byte02", "Cmd48_Byte03", "Cmd48_Byte04",
                             "Cmd48_Byte05", "Cmd48_Byte08", "Cmd48_Byte11", "Cmd48_Byte14", "Cmd48_Byte15",
                             "Cmd48_Byte16", "Cmd48_Byte17", "Cmd48_Byte18", "Cmd48_Byte19"}) {
        // The device's status bytes change by themselves: shown locked and dynamic.
        b.local(name, kCode, I(0)).bitList().mode(kCmd48Mode).flags(3).bitEncoded();
    }
    b.local("PathToMeasuredValueFile", Text(200), T("C:\\datafile.csv"))
        .text()
        .mode(16)
        .flags(1)
        .unpacked()
        .noRange();
    b.local("ADW_ZERO_EDITOR", kFloat, I(0)).control(0).mode(144);
    return b;
});

// Ties the step lists to their numbers and titles. The object ranges run on without a gap from 1
// to 150 across the sections, with sections 10 and 13 left out because they hold only local rows.
// Moving a section or changing its number of objects means adjusting the ranges in the titles by
// hand, as nothing here computes them.
constexpr CatalogueSection kSections[] = {
    {1, "pulse output D: low-flow cut-off (objects 1-2)", kPulseDCutOff},
    {2, "status output D (objects 3-14)", kStatusOutputD},
    {3, "limit switch D (objects 15-21)", kLimitSwitchD},
    {4, "counters A to D (objects 22-52)", kCounters},
    {5, "HART polling address, calibration points, order code, serial numbers (objects 53-60)",
     kPollingAddressAndSerials},
    {6, "display 1 (objects 61-83)", kDisplay1},
    {7, "display 2 and display lines (objects 84-106)", kDisplay2},
    {8, "passwords and user-defined units (objects 107-118)", kPasswordsAndUserUnits},
    {9, "further calibration points and special functions (objects 119-124)",
     kCalibrationAndSpecialFunctions},
    {10, "I/O selectors of the HART I/O pages", kIoSelectors},
    {11, "HART variable assignment (objects 125-130)", kHartVariables},
    {12, "counter commands (objects 131-150)", kCounterCommands},
    {13, "DTM-local elements", kLocalElements},
};

}  // namespace

std::span<const CatalogueSection> DeviceCatalogue2Sections()
{
    // The span only points at the table and owns nothing. It stays valid for the whole run because
    // kSections has static storage, so callers may keep it and must not free it.
    return kSections;
}

}  // namespace tolvane
