/*
 * Chooses between the volume and the mass elements of counters A, C and D and sets their validity.
 * SelectCounterQuantity picks the routine and the table for the counter. The routine first hides
 * every element the table names, then shows the group for the measured value if the control is on,
 * and last takes counter 1's selection into account. No state is kept between calls: control and
 * selection are read afresh from the parameter collection, so both must already hold their new
 * values there.
 */
#include "tolvane/rules/CounterQuantity.h"

#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

using platform::Variant;

// Read by both routines below; only the values 1 and 2 have an effect.
constexpr std::string_view kCounter1Selection = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";

// These tags are named because several tables share them, and a tag must read the same where it is
// hidden and where it is shown.
constexpr std::string_view kTotalizerCVolume = "TC_Counter_C_Volume/TC_Counter_C_Volume";
constexpr std::string_view kTotalizerCMass = "TC_Counter_C_Mass/TC_Counter_C_Mass";
constexpr std::string_view kTotalizerBVolume = "TC_Counter_B_Volume/TC_Counter_B_Volume";
constexpr std::string_view kTotalizerBMass = "TC_Counter_B_Mass/TC_Counter_B_Mass";
constexpr std::string_view kTotalizerAVolume = "TC_Counter_A_Volume/TC_Counter_A_Volume";
constexpr std::string_view kTotalizerAMass = "TC_Counter_A_Mass/TC_Counter_A_Mass";

// Totalizers hidden by counter 1 selection 1 and 2.
const TagList kHiddenBySelection1 = {kTotalizerCVolume, kTotalizerCMass};
// Counter A's totalizers stand here but not in kCounterC.Hidden, so a run for counter C touches
// them only with selection 2, and then only to hide them.
const TagList kHiddenBySelection2 = {kTotalizerBVolume, kTotalizerBMass, kTotalizerAVolume, kTotalizerAMass};

// One counter's table. Each tag in Volume and Mass must also stand in Hidden: only the hiding step
// takes the group for 21 away, so a tag missing there would stay shown after a change to 22.
struct CounterRule {
    std::string_view Control;
    TagList Hidden;  // first step, in order
    TagList Volume;  // shown for 21
    TagList Mass;    // shown for 22
};

// Counter C: after its own elements, counter 1 selection 1 shows the set value of the device's counter
// B, selection 2 that of counter C.
struct CounterCSelection {
    // These tags must stand in kCounterC.Hidden too, which clears them before the next choice is
    // made.
    TagList Volume;
    TagList Mass;
};

// Hidden reaches past counter C's own elements to counter B's set values and totalizers, since one
// control and one measured value decide for both. Volume and Mass hold only the low-flow and
// preset elements; set values and totalizers wait for counter 1's selection.
const CounterRule kCounterC = {
    "p39002_32_zaehler_c_steuerung/p39002_32_zaehler_c_steuerung",
    {"s43300_32_zaehler_c_smu_volumendurchfl/p43301_32_zaehler_c_smu_wert_volumendurchfl",
     "s43300_32_zaehler_c_smu_volumendurchfl/p43302_32_zaehler_c_smu_hysterese_volumendu",
     "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen",
     "s43303_32_zaehler_c_smu_massedfl/p43304_32_zaehler_c_smu_wert_massedfl",
     "s43303_32_zaehler_c_smu_massedfl/p43305_32_zaehler_c_smu_hysteres_massedfl",
     "s43309_32_zaehler_c_vorwahlwert_masse_einhe/p43308_32_zaehler_c_vorwahlwert_masse",
     "p10242_28_Set_Zaehler_C_volume/", "p10242_28_Set_Zaehler_C_mass/", "p6402_28_Set_Zaehler_B_volume/",
     "p6402_28_Set_Zaehler_B_mass/", kTotalizerCVolume, kTotalizerCMass, kTotalizerBVolume, kTotalizerBMass,
     "s42794_32_setzwert_zaehler_b_vol_x_einh/p42792_32_setzwert_zaehler_b_volumen",
     "s42795_32_setzwert_zaehler_b_masse_x_einh/p42793_32_setzwert_zaehler_b_masse",
     "s42788_32_setzwert_zaehler_c_vol_x_einh/p42786_32_setzwert_zaehler_c_volumen",
     "s42789_32_setzwert_zaehler_c_masse_x_einh/p42787_32_setzwert_zaehler_c_masse"},
    {"s43300_32_zaehler_c_smu_volumendurchfl/p43301_32_zaehler_c_smu_wert_volumendurchfl",
     "s43300_32_zaehler_c_smu_volumendurchfl/p43302_32_zaehler_c_smu_hysterese_volumendu",
     "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen"},
    {"s43303_32_zaehler_c_smu_massedfl/p43304_32_zaehler_c_smu_wert_massedfl",
     "s43303_32_zaehler_c_smu_massedfl/p43305_32_zaehler_c_smu_hysteres_massedfl",
     "s43309_32_zaehler_c_vorwahlwert_masse_einhe/p43308_32_zaehler_c_vorwahlwert_masse"},
};

// With 21 the first group brings back three tags of counter B, while counter C's set values stay
// hidden from the first step.
const CounterCSelection kCounterCSelection1 = {
    {"s42794_32_setzwert_zaehler_b_vol_x_einh/p42792_32_setzwert_zaehler_b_volumen",
     "p6402_28_Set_Zaehler_B_volume/", kTotalizerBVolume},
    {"s42795_32_setzwert_zaehler_b_masse_x_einh/p42793_32_setzwert_zaehler_b_masse",
     "p6402_28_Set_Zaehler_B_mass/", kTotalizerBMass},
};

const CounterCSelection kCounterCSelection2 = {
    {"s42788_32_setzwert_zaehler_c_vol_x_einh/p42786_32_setzwert_zaehler_c_volumen",
     "p10242_28_Set_Zaehler_C_volume/", kTotalizerCVolume},
    {"s42789_32_setzwert_zaehler_c_masse_x_einh/p42787_32_setzwert_zaehler_c_masse",
     "p10242_28_Set_Zaehler_C_mass/", kTotalizerCMass},
};

// Unlike counter C's, these groups hold the set value and the totalizer themselves, so the
// quantity alone shows them. No tag of counter D is in the lists hidden by counter 1's selection.
const CounterRule kCounterD = {
    "p39027_32_zaehler_d_steuerung/p39027_32_zaehler_d_steuerung",
    {"s43320_32_zaehler_d_smu_volumendurchfl/p43321_32_zaehler_d_smu_wert_volumendurchfl",
     "s43320_32_zaehler_d_smu_volumendurchfl/p43322_32_zaehler_d_smu_hysterese_volumendu",
     "s43323_32_zaehler_d_smu_massedfl/p43324_32_zaehler_d_smu_wert_massedfl",
     "s43323_32_zaehler_d_smu_massedfl/p43325_32_zaehler_d_smu_hysteres_massedfl",
     "s43327_32_zaehler_d_vorwahlwert_volumen_ein/p43326_32_zaehler_d_vorwahlwert_volumen",
     "s43329_32_zaehler_d_vorwahlwert_masse_einhe/p43328_32_zaehler_d_vorwahlwert_masse",
     "p10498_28_Set_Zaehler_D_volume/", "p10498_28_Set_Zaehler_D_mass/",
     "TC_Counter_D_Mass/TC_Counter_D_Mass", "TC_Counter_D_Volume/TC_Counter_D_Volume",
     "s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen",
     "s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse"},
    {"s43320_32_zaehler_d_smu_volumendurchfl/p43321_32_zaehler_d_smu_wert_volumendurchfl",
     "s43320_32_zaehler_d_smu_volumendurchfl/p43322_32_zaehler_d_smu_hysterese_volumendu",
     "s43327_32_zaehler_d_vorwahlwert_volumen_ein/p43326_32_zaehler_d_vorwahlwert_volumen",
     "s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen",
     "p10498_28_Set_Zaehler_D_volume/", "TC_Counter_D_Volume/TC_Counter_D_Volume"},
    {"s43323_32_zaehler_d_smu_massedfl/p43324_32_zaehler_d_smu_wert_massedfl",
     "s43323_32_zaehler_d_smu_massedfl/p43325_32_zaehler_d_smu_hysteres_massedfl",
     "s43329_32_zaehler_d_vorwahlwert_masse_einhe/p43328_32_zaehler_d_vorwahlwert_masse",
     "s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse",
     "p10498_28_Set_Zaehler_D_mass/", "TC_Counter_D_Mass/TC_Counter_D_Mass"},
};

// The groups end with counter A's totalizers, which kHiddenBySelection2 names as well, so the
// selection step has the last word on them.
const CounterRule kCounterA = {
    "p38202_32_zaehler_a_steuerung/p38202_32_zaehler_a_steuerung",
    {"s43340_32_zaehler_a_smu_volumendurchfl/p43341_32_zaehler_a_smu_wert_volumendurchfl",
     "s43340_32_zaehler_a_smu_volumendurchfl/p43342_32_zaehler_a_smu_hysterese_volumendu",
     "s43343_32_zaehler_a_smu_massedfl/p43344_32_zaehler_a_smu_wert_massedfl",
     "s43343_32_zaehler_a_smu_massedfl/p43345_32_zaehler_a_smu_hysteres_massedfl",
     "s43347_32_zaehler_a_vorwahlwert_volumen_ein/p43346_32_zaehler_a_vorwahlwert_volumen",
     "s43349_32_zaehler_a_vorwahlwert_masse_einhe/p43348_32_zaehler_a_vorwahlwert_masse",
     "p6146_28_Set_Zaehler_A_volume/", "p6146_28_Set_Zaehler_A_mass/", kTotalizerAVolume, kTotalizerAMass,
     "s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen",
     "s42815_32_setzwert_zaehler_a_masse_x_einh/p42813_32_setzwert_zaehler_a_masse"},
    {"s43340_32_zaehler_a_smu_volumendurchfl/p43341_32_zaehler_a_smu_wert_volumendurchfl",
     "s43340_32_zaehler_a_smu_volumendurchfl/p43342_32_zaehler_a_smu_hysterese_volumendu",
     "s43347_32_zaehler_a_vorwahlwert_volumen_ein/p43346_32_zaehler_a_vorwahlwert_volumen",
     "s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen",
     "p6146_28_Set_Zaehler_A_volume/", kTotalizerAVolume},
    {"s43343_32_zaehler_a_smu_massedfl/p43344_32_zaehler_a_smu_wert_massedfl",
     "s43343_32_zaehler_a_smu_massedfl/p43345_32_zaehler_a_smu_hysteres_massedfl",
     "s43349_32_zaehler_a_vorwahlwert_masse_einhe/p43348_32_zaehler_a_vorwahlwert_masse",
     "s42815_32_setzwert_zaehler_a_masse_x_einh/p42813_32_setzwert_zaehler_a_masse",
     "p6146_28_Set_Zaehler_A_mass/", kTotalizerAMass},
};

void Show(runtime::ParameterCollection& parameters, const TagList& tags, bool valid)
{
    for (std::string_view tag : tags) SetValidity(parameters, tag, valid);
}

// A control without a value counts as off. Other values than null and 0 count as on, also those
// outside the 1 to 3 on which RunControl acts.
bool IsSwitchedOff(const Variant& control)
{
    return control.IsNull() || ValueEquals(control, 0);
}

// The tag has to resolve to an element, as the result is used directly.
Variant Counter1Selection(runtime::ParameterCollection& parameters)
{
    return RuleElement(parameters, kCounter1Selection)->TransientValue;
}

void SelectCounterC(runtime::ParameterCollection& parameters, const Variant& measured)
{
    const CounterRule& rule = kCounterC;
    // Hiding comes first so that each early return below leaves the elements hidden: when the
    // control is off, or when the measured value is neither 21 nor 22.
    Show(parameters, rule.Hidden, false);
    if (IsSwitchedOff(RuleElement(parameters, rule.Control)->TransientValue)) return;
    bool volume;
    if (ValueEquals(measured, 21)) {
        volume = true;
    } else if (ValueEquals(measured, 22)) {
        volume = false;
    } else {
        return;
    }
    // Example: 21 with selection 1 shows counter C's three volume tags, then counter B's volume
    // set value and totalizer. With a selection other than 1 and 2 only the first three come back.
    Show(parameters, volume ? rule.Volume : rule.Mass, true);
    const Variant selection = Counter1Selection(parameters);
    if (ValueEquals(selection, 1)) {
        Show(parameters, volume ? kCounterCSelection1.Volume : kCounterCSelection1.Mass, true);
        Show(parameters, kHiddenBySelection1, false);
    } else if (ValueEquals(selection, 2)) {
        Show(parameters, volume ? kCounterCSelection2.Volume : kCounterCSelection2.Mass, true);
        Show(parameters, kHiddenBySelection2, false);
    }
}

// Counters D and A hide the totalizers of counter 1's selection even when switched off.
void SelectCounterDA(runtime::ParameterCollection& parameters, const CounterRule& rule,
                     const Variant& measured)
{
    Show(parameters, rule.Hidden, false);
    if (!IsSwitchedOff(RuleElement(parameters, rule.Control)->TransientValue)) {
        if (ValueEquals(measured, 21)) {
            Show(parameters, rule.Volume, true);
        } else if (ValueEquals(measured, 22)) {
            Show(parameters, rule.Mass, true);
        }
    }
    // Has to run last: counter A with 21 has just shown its volume totalizer, and selection 2
    // takes it away again. In the other order the totalizer would stay shown.
    const Variant selection = Counter1Selection(parameters);
    if (ValueEquals(selection, 1)) {
        Show(parameters, kHiddenBySelection1, false);
    } else if (ValueEquals(selection, 2)) {
        Show(parameters, kHiddenBySelection2, false);
    }
}

}  // namespace

// `measuredValue` must belong to the same counter, since nothing here compares the two. Callers
// need not test the control first, because both routines do so before they show anything.
void SelectCounterQuantity(runtime::ParameterCollection& parameters, Counter counter,
                           const clsDataElement& measuredValue)
{
    switch (counter) {
        case Counter::C:
            SelectCounterC(parameters, measuredValue.TransientValue);
            break;
        case Counter::D:
            SelectCounterDA(parameters, kCounterD, measuredValue.TransientValue);
            break;
        case Counter::A:
            SelectCounterDA(parameters, kCounterA, measuredValue.TransientValue);
            break;
    }
}

}  // namespace tolvane::VeltrumDataModel_2
