// Counters A, C and D: the control switches the counter's elements, the measured value chooses volume
// or mass, and a set value goes into the device object that carries it.
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/CounterQuantity.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

// Shared by the three tables below: a measured value is hidden and shown by its counter's control,
// triggers a rule of its own and decides whether a set value is carried over.
constexpr std::string_view kMeasuredC = "p42143_32_messwert_zaehler_c/p42143_32_messwert_zaehler_c";
constexpr std::string_view kMeasuredD = "p42153_32_messwert_zaehler_d/p42153_32_messwert_zaehler_d";
constexpr std::string_view kMeasuredA = "p42154_32_messwert_zaehler_a/p42154_32_messwert_zaehler_a";

// Trigger must be the same tag as Control in the counter's CounterRule, because
// SelectCounterQuantity reads the control again from the data set and would otherwise judge
// another element.
struct ControlRule {
    std::string_view Trigger;
    Counter Which;
    std::string_view MeasuredValue;
    TagList Off;  // hidden by 0
    // Holds only what does not depend on the quantity. The low-flow, preset and set-value tags of
    // Off are left out, because SelectCounterQuantity decides which of them to show.
    TagList On;   // shown by 1, 2, 3 before the quantity choice
};

// A rule's position in this table is the row number RunControl receives. Counter C's row also
// switches counter B's objects, as no row has a control for B.
const ControlRule kControls[] = {
    {"p39002_32_zaehler_c_steuerung/p39002_32_zaehler_c_steuerung",
     Counter::C,
     kMeasuredC,
     {kMeasuredC,
      "s43300_32_zaehler_c_smu_volumendurchfl/p43301_32_zaehler_c_smu_wert_volumendurchfl",
      "s43300_32_zaehler_c_smu_volumendurchfl/p43302_32_zaehler_c_smu_hysterese_volumendu",
      "s43303_32_zaehler_c_smu_massedfl/p43304_32_zaehler_c_smu_wert_massedfl",
      "s43303_32_zaehler_c_smu_massedfl/p43305_32_zaehler_c_smu_hysteres_massedfl",
      "p38954_32_zaehler_c_zeitkonstante/p38954_32_zaehler_c_zeitkonstante",
      "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen",
      "s43309_32_zaehler_c_vorwahlwert_masse_einhe/p43308_32_zaehler_c_vorwahlwert_masse",
      "s42794_32_setzwert_zaehler_b_vol_x_einh/p42792_32_setzwert_zaehler_b_volumen",
      "s42795_32_setzwert_zaehler_b_masse_x_einh/p42793_32_setzwert_zaehler_b_masse",
      "s42788_32_setzwert_zaehler_c_vol_x_einh/p42786_32_setzwert_zaehler_c_volumen",
      "s42789_32_setzwert_zaehler_c_masse_x_einh/p42787_32_setzwert_zaehler_c_masse",
      "p6402_28_Zaehler_B/",
      "p6402_28_Set_Zaehler_B_volume/",
      "p6402_28_Set_Zaehler_B_mass/",
      "p6451_28_Stop_Zaehler_B/",
      "p6450_28_Start_Zaehler_B/",
      "p10242_28_Zaehler_C/",
      "p10242_28_Set_Zaehler_C_volume/",
      "p10242_28_Set_Zaehler_C_mass/",
      "p10291_28_Stop_Zaehler_C/",
      "p10290_28_Start_Zaehler_C/"},
     {kMeasuredC, "p38954_32_zaehler_c_zeitkonstante/p38954_32_zaehler_c_zeitkonstante",
      "p6402_28_Zaehler_B/", "p6451_28_Stop_Zaehler_B/", "p6450_28_Start_Zaehler_B/", "p10242_28_Zaehler_C/",
      "p10291_28_Stop_Zaehler_C/", "p10290_28_Start_Zaehler_C/"}},
    {"p39027_32_zaehler_d_steuerung/p39027_32_zaehler_d_steuerung",
     Counter::D,
     kMeasuredD,
     {kMeasuredD, "s43320_32_zaehler_d_smu_volumendurchfl/p43321_32_zaehler_d_smu_wert_volumendurchfl",
      "s43320_32_zaehler_d_smu_volumendurchfl/p43322_32_zaehler_d_smu_hysterese_volumendu",
      "s43323_32_zaehler_d_smu_massedfl/p43324_32_zaehler_d_smu_wert_massedfl",
      "s43323_32_zaehler_d_smu_massedfl/p43325_32_zaehler_d_smu_hysteres_massedfl",
      "p38979_32_zaehler_d_zeitkonstante/p38979_32_zaehler_d_zeitkonstante",
      "s43327_32_zaehler_d_vorwahlwert_volumen_ein/p43326_32_zaehler_d_vorwahlwert_volumen",
      "s43329_32_zaehler_d_vorwahlwert_masse_einhe/p43328_32_zaehler_d_vorwahlwert_masse",
      "s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen",
      "s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse", "p10498_28_Zaehler_D/",
      "p10498_28_Set_Zaehler_D_volume/", "p10498_28_Set_Zaehler_D_mass/", "p10547_28_Stop_Zaehler_D/",
      "p10546_28_Start_Zaehler_D/"},
     {kMeasuredD, "p38979_32_zaehler_d_zeitkonstante/p38979_32_zaehler_d_zeitkonstante",
      "p10498_28_Zaehler_D/", "p10547_28_Stop_Zaehler_D/", "p10546_28_Start_Zaehler_D/"}},
    {"p38202_32_zaehler_a_steuerung/p38202_32_zaehler_a_steuerung",
     Counter::A,
     kMeasuredA,
     {kMeasuredA, "s43340_32_zaehler_a_smu_volumendurchfl/p43341_32_zaehler_a_smu_wert_volumendurchfl",
      "s43340_32_zaehler_a_smu_volumendurchfl/p43342_32_zaehler_a_smu_hysterese_volumendu",
      "s43343_32_zaehler_a_smu_massedfl/p43344_32_zaehler_a_smu_wert_massedfl",
      "s43343_32_zaehler_a_smu_massedfl/p43345_32_zaehler_a_smu_hysteres_massedfl",
      "p38154_32_zaehler_a_zeitkonstante/p38154_32_zaehler_a_zeitkonstante",
      "s43347_32_zaehler_a_vorwahlwert_volumen_ein/p43346_32_zaehler_a_vorwahlwert_volumen",
      "s43349_32_zaehler_a_vorwahlwert_masse_einhe/p43348_32_zaehler_a_vorwahlwert_masse",
      "s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen",
      "s42815_32_setzwert_zaehler_a_masse_x_einh/p42813_32_setzwert_zaehler_a_masse", "p6146_28_Zaehler_A/",
      "p6146_28_Set_Zaehler_A_volume/", "p6146_28_Set_Zaehler_A_mass/", "p6195_28_Stop_Zaehler_A/",
      "p6194_28_Start_Zaehler_A/"},
     {kMeasuredA, "p38154_32_zaehler_a_zeitkonstante/p38154_32_zaehler_a_zeitkonstante",
      "p6146_28_Zaehler_A/", "p6195_28_Stop_Zaehler_A/", "p6194_28_Start_Zaehler_A/"}},
};

// Reacts to a change of the control itself. The values 1, 2 and 3 are treated alike, and a number
// outside 0 to 3 leaves the elements as they are. `row` is used as an index without a range check,
// so it must come from the block built for kControls.
void RunControl(const RuleRun& run, std::size_t row)
{
    const ControlRule& rule = kControls[row];
    const platform::Variant value = run.Value();
    if (ValueEquals(value, 0)) {
        // No quantity choice is needed here, since Off names the volume and the mass elements
        // together, whatever the measured value is.
        run.SetValidity(rule.Off, false);
    } else if (ValueIn(value, {1, 2, 3})) {
        run.SetValidity(rule.On, true);
        // The trigger is the control, so the measured value has to be fetched from the data set,
        // where it must exist. Example: control 2 on counter D with a measured value of 22 shows
        // On first and then the Mass group of kCounterD.
        SelectCounterQuantity(run.Parameters(), rule.Which, *run.Item(rule.MeasuredValue));
    }
}

// Needs no tag lists: the changed element is itself the measured value, and the tables behind
// SelectCounterQuantity hold the elements to switch.
struct MeasuredValueRule {
    std::string_view Trigger;
    Counter Which;
};

const MeasuredValueRule kMeasuredValues[] = {
    {kMeasuredC, Counter::C},
    {kMeasuredD, Counter::D},
    {kMeasuredA, Counter::A},
};

// Runs also while the counter is off. SelectCounterQuantity then reads the control and shows
// neither group, so a change from 21 to 22 shows the mass elements only once the control goes to
// 1, 2 or 3 and RunControl makes the choice again.
void RunMeasuredValue(const RuleRun& run, std::size_t row)
{
    SelectCounterQuantity(run.Parameters(), kMeasuredValues[row].Which, *run.Trigger());
}

// Trigger is copied to DeviceObject only while MeasuredValue equals Required, so the set value of
// the quantity not in use does not reach its device object.
struct SetValueRule {
    std::string_view Trigger;
    std::string_view MeasuredValue;
    int16_t Required;
    std::string_view DeviceObject;
};

// Counter B's rows ask for counter C's measured value, since B has none of its own in these
// tables. Required must fit the trigger's quantity: 21 for a volume set value, 22 for a mass one.
const SetValueRule kSetValues[] = {
    {"s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen", kMeasuredA, 21,
     "p6146_28_Set_Zaehler_A_volume/p6146_28_Set_Zaehler_A_volume"},
    {"s42815_32_setzwert_zaehler_a_masse_x_einh/p42813_32_setzwert_zaehler_a_masse", kMeasuredA, 22,
     "p6146_28_Set_Zaehler_A_mass/p6146_28_Set_Zaehler_A_mass"},
    {"s42794_32_setzwert_zaehler_b_vol_x_einh/p42792_32_setzwert_zaehler_b_volumen", kMeasuredC, 21,
     "p6402_28_Set_Zaehler_B_volume/p6402_28_Set_Zaehler_B_volume"},
    {"s42795_32_setzwert_zaehler_b_masse_x_einh/p42793_32_setzwert_zaehler_b_masse", kMeasuredC, 22,
     "p6402_28_Set_Zaehler_B_mass/p6402_28_Set_Zaehler_B_mass"},
    {"s42788_32_setzwert_zaehler_c_vol_x_einh/p42786_32_setzwert_zaehler_c_volumen", kMeasuredC, 21,
     "p10242_28_Set_Zaehler_C_volume/p10242_28_Set_Zaehler_C_volume"},
    {"s42789_32_setzwert_zaehler_c_masse_x_einh/p42787_32_setzwert_zaehler_c_masse", kMeasuredC, 22,
     "p10242_28_Set_Zaehler_C_mass/p10242_28_Set_Zaehler_C_mass"},
    {"s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen", kMeasuredD, 21,
     "p10498_28_Set_Zaehler_D_volume/p10498_28_Set_Zaehler_D_volume"},
    {"s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse", kMeasuredD, 22,
     "p10498_28_Set_Zaehler_D_mass/p10498_28_Set_Zaehler_D_mass"},
};

// Example: with counter A's measured value at 21, a new volume set value goes to
// p6146_28_Set_Zaehler_A_volume, while a change of the mass set value ends at the comparison,
// because its row asks for 22.
void RunSetValue(const RuleRun& run, std::size_t row)
{
    const SetValueRule& rule = kSetValues[row];
    // Both follow the same unit element: a unit change converts and announces them one after the other, so
    // the copy carries the value over into the unit the device object stands in, or it is converted twice.
    if (ValueEquals(run.ValueOf(rule.MeasuredValue), rule.Required)) run.MirrorValueIfDifferent(rule.DeviceObject);
}

}  // namespace

// The list is built on the first call and the same object is returned from then on, so a caller
// may keep the reference.
const RuleBlockList& CounterControlRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kControls, &RunControl);
    return blocks;
}

// RunMeasuredValue has to be paired with kMeasuredValues, as the row number it receives is an
// index into that table alone.
const RuleBlockList& CounterMeasuredValueRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kMeasuredValues, &RunMeasuredValue);
    return blocks;
}

// RunSetValue reads kSetValues by row number, so table and procedure belong together here too.
const RuleBlockList& CounterSetValueRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kSetValues, &RunSetValue);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
