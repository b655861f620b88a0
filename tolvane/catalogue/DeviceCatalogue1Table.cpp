// First catalogue builder, sections 1 to 14: DTM-local settings, copy commands, order code, hardware,
// graphic-page scaling, units, measured values and counters, device functions, test values, language
// and terminal selectors. Sections 15 to 21 are in DeviceCatalogue1TerminalsTable.cpp.
#include "tolvane/catalogue/CatalogueRows.h"
#include "tolvane/catalogue/DeviceCatalogue1Parts.h"

namespace tolvane {
namespace {

using namespace catalogue_rows;
using K = UnitRuleKind;

// ---- unit elements --------------------------------------------------------------------------------

constexpr CatalogueUnitRule kGraphicPageUnitRules[] = {
    {K::Element, "p14403_32_skalierung_zeit/p14403_32_skalierung_zeit"},
};
// The first number is the base unit. It matches the unit code 51 given to the dependent time
// scaling below, whereas the unit selection itself starts at 50. Rules and definition are
// namespace-scope constants, so the pointer kept by isUnit() and the span inside stay valid.
constexpr CatalogueUnitDef kGraphicPageUnit{51, kGraphicPageUnitRules};

// The order of the rows is the registration order. A structure row yields a coupled tag made of
// the structure and the unit element's name, here
// "s42409_32_messbereich_a_volumendurchfluss/p42206_32_einheitxvolumendurchfluss", and then the
// other members as dependents. Rows of kind Element skip the lookup and need the complete tag; the
// local "simulation_volume_flow" has no group and hence no slash.
constexpr CatalogueUnitRule kVolumeFlowUnitRules[] = {
    {K::StructureSeries, "s42409_32_messbereich_a_volumendurchfluss/"},
    {K::StructureSeries, "s42417_32_messbereich_c_volumendurchfluss/"},
    {K::StructureSeries, "s42457_32_puls_a_scheichmenge_volumen/"},
    {K::StructureSeries, "s42460_32_grenzwert_a_volumendurchfluss/"},
    {K::StructureSeries, "s42473_32_messbereich_b_volumendurchfluss/"},
    {K::StructureSeries, "s42482_32_puls_b_scheichmenge_volumen/"},
    {K::StructureSeries, "s42446_32_grenzwert_b_volumendurchfluss/"},
    {K::StructureSeries, "s42441_32_grenzwert_c_volumendurchfluss/"},
    {K::StructureSeries, "s42425_32_messbereich_d_volumendurchfluss/"},
    {K::StructureSeries, "s42433_32_puls_d_scheichmenge_volumen/"},
    {K::StructureSeries, "s42436_32_grenzwert_d_volumendurchfluss/"},
    {K::StructureSeries, "s43300_32_zaehler_c_smu_volumendurchfl/"},
    {K::StructureSeries, "s43320_32_zaehler_d_smu_volumendurchfl/"},
    {K::StructureSeries, "s43340_32_zaehler_a_smu_volumendurchfl/"},
    {K::StructureSeries, "s43111_32_messbereich_disp1_volumendurchfl/"},
    {K::StructureSeries, "s43151_32_messbereich_disp2_volumendurchfl/"},
    {K::Element, "TC_volume_flow/observe_volume_flow"},
    {K::Element, "p1037_16_filter_testausg_m3/p1037_16_filter_testausg_m3"},
    {K::Element, "simulation_volume_flow"},
};
// The three elements named directly by the rules are created with unit code 28 as well. Changing
// the base here means changing their unit() calls too. The selection's initial code, 19, is a
// separate value.
constexpr CatalogueUnitDef kVolumeFlowUnit{28, kVolumeFlowUnitRules};

// Built like the volume-flow list, but the coupled member in each structure is
// "p42210_32_einheitxmassendurchfluss". A structure whose tag is not found in either builder's
// tables drops out without an error, so a misspelt tag shows up as a missing registration.
constexpr CatalogueUnitRule kMassFlowUnitRules[] = {
    {K::StructureSeries, "s42410_32_messbereich_a_massedurchfluss/"},
    {K::StructureSeries, "s42418_32_messbereich_c_massedurchfluss/"},
    {K::StructureSeries, "s42458_32_puls_a_schleichmenge_masse/"},
    {K::StructureSeries, "s42461_32_grenzwert_a_massedurchfluss/"},
    {K::StructureSeries, "s42474_32_messbereich_b_massedurchfluss/"},
    {K::StructureSeries, "s42483_32_puls_b_schleichmenge_masse/"},
    {K::StructureSeries, "s42447_32_grenzwert_b_massedurchfluss/"},
    {K::StructureSeries, "s42442_32_grenzwert_c_massedurchfluss/"},
    {K::StructureSeries, "s42426_32_messbereich_d_massedurchfluss/"},
    {K::StructureSeries, "s42434_32_puls_d_schleichmenge_masse/"},
    {K::StructureSeries, "s42437_32_grenzwert_d_massedurchfluss/"},
    {K::StructureSeries, "s43303_32_zaehler_c_smu_massedfl/"},
    {K::StructureSeries, "s43323_32_zaehler_d_smu_massedfl/"},
    {K::StructureSeries, "s43343_32_zaehler_a_smu_massedfl/"},
    {K::StructureSeries, "s43112_32_messbereich_disp1_massedurchflus/"},
    {K::StructureSeries, "s43152_32_messbereich_disp2_massedurchflus/"},
    {K::Element, "TC_mass_flow/observe_mass_flow"},
};
// Base code, initial selection and the unit of "TC_mass_flow/observe_mass_flow" are all 73.
constexpr CatalogueUnitDef kMassFlowUnit{73, kMassFlowUnitRules};

// Besides the structures this list names a measured value, the noise level, a test value and a
// simulation value by full tag. These four belong to different sections, which is possible because
// the rules refer to elements by text and not by position in a table.
constexpr CatalogueUnitRule kVelocityUnitRules[] = {
    {K::StructureSeries, "s42406_32_smu/"},
    {K::StructureSeries, "s42408_32_messbereich_a_durchflussgeschwin/"},
    {K::StructureSeries, "s42416_32_messbereich_c_durchflussgeschwin/"},
    {K::StructureSeries, "s42403_32_begrenzung/"},
    {K::StructureSeries, "s42404_32_pulsbegrenzung/"},
    {K::StructureSeries, "s42405_32_rauschpegel/"},
    {K::StructureSeries, "s43122_32_grenzwert_rauschen/"},
    {K::StructureSeries, "s42459_32_grenzwert_a_durchflussgeschwindi/"},
    {K::StructureSeries, "s42472_32_messbereich_b_durchflussgeschwin/"},
    {K::StructureSeries, "s42445_32_grenzwert_b_durchflussgeschwindi/"},
    {K::StructureSeries, "s42440_32_grenzwert_c_durchflussgeschwindi/"},
    {K::StructureSeries, "s42424_32_messbereich_d_durchflussgeschwin/"},
    {K::StructureSeries, "s42435_32_grenzwert_d_durchflussgeschwindi/"},
    {K::StructureSeries, "s43110_32_messbereich_disp1_durchflussgesc/"},
    {K::StructureSeries, "s43150_32_messbereich_disp2_durchflussgesc/"},
    {K::Element, "TC_flow_velocity/observe_flow_velocity"},
    {K::Element, "p1091_12_rauschpegel/p1091_12_rauschpegel"},
    {K::Element, "p1036_16_filter_testausgang/p1036_16_filter_testausgang"},
    {K::Element, "simulation_flow_speed"},
};
// The four directly named elements carry unit code 21, the same as this base and as the initial
// selection.
constexpr CatalogueUnitDef kVelocityUnit{21, kVelocityUnitRules};

constexpr CatalogueUnitRule kConductivityUnitRules[] = {
    {K::StructureSeries, "s42412_32_messbereich_a_leitfaehigkeit/"},
    {K::StructureSeries, "s42420_32_messbereich_c_leitfaehigkeit/"},
    {K::StructureSeries, "s43120_32_grenzwert_leerlauf/"},
    {K::StructureSeries, "s43121_32_grenzwert_vollrohr/"},
    {K::StructureSeries, "s42463_32_grenzwert_a_leitfaehigkeit/"},
    {K::StructureSeries, "s42476_32_messbereich_b_leitfaehigkeit/"},
    {K::StructureSeries, "s42449_32_grenzwert_b_leitfaehigkeit/"},
    {K::StructureSeries, "s42444_32_grenzwert_c_leitfaehigkeit/"},
    {K::StructureSeries, "s42428_32_messbereich_d_leitfaehigkeit/"},
    {K::StructureSeries, "s42439_32_grenzwert_d_leitfaehigkeit/"},
    {K::StructureSeries, "s43114_32_messbereich_disp1_leitfaehigkeit/"},
    {K::StructureSeries, "s43154_32_messbereich_disp2_leitfaehigkeit/"},
    {K::StructureSeries, "s42486_32_vorgabe_leitfaehigkeit/"},
    {K::Element, "TC_conductivity/observe_conductivity"},
};
// The measured conductivity is created with code 243 too, while the selection starts at 67. Base
// and initial selection are thus independent settings.
constexpr CatalogueUnitDef kConductivityUnit{243, kConductivityUnitRules};

// Both measured temperatures, of the electronics and of the coil, hang on this one unit element,
// so they share a single selection.
constexpr CatalogueUnitRule kTemperatureUnitRules[] = {
    {K::StructureSeries, "s42411_32_messbereich_a_spulentemperatur/"},
    {K::StructureSeries, "s42419_32_messbereich_c_spulentemperatur/"},
    {K::StructureSeries, "s42462_32_grenzwert_a_spulentemperatur/"},
    {K::StructureSeries, "s42475_32_messbereich_b_spulentemperatur/"},
    {K::StructureSeries, "s42448_32_grenzwert_b_spulentemperatur/"},
    {K::StructureSeries, "s42443_32_grenzwert_c_spulentemperatur/"},
    {K::StructureSeries, "s42427_32_messbereich_d_spulentemperatur/"},
    {K::StructureSeries, "s42438_32_grenzwert_d_spulentemperatur/"},
    {K::StructureSeries, "s43113_32_messbereich_disp1_spulentemperat/"},
    {K::StructureSeries, "s43153_32_messbereich_disp2_spulentemperat/"},
    {K::Element, "TC_electronic_temperature/observe_electronic_temperature"},
    {K::Element, "TC_coil_temperature/observe_coil_temperature"},
};
constexpr CatalogueUnitDef kTemperatureUnit{35, kTemperatureUnitRules};

// Two kinds of rows are mixed. Structures hold a unit member that gets coupled; the counter and
// set-value objects have one member that bears the object's name, so "TC_Counter_A_Volume/"
// becomes "TC_Counter_A_Volume/TC_Counter_A_Volume". That is the tag Measured() creates when it is
// given no member name.
constexpr CatalogueUnitRule kVolumeUnitRules[] = {
    {K::StructureSeries, "s43307_32_zaehler_c_vorwahlwert_volumen_ein/"},
    {K::StructureSeries, "s42794_32_setzwert_zaehler_b_vol_x_einh/"},
    {K::StructureSeries, "s42788_32_setzwert_zaehler_c_vol_x_einh/"},
    {K::StructureSeries, "s43327_32_zaehler_d_vorwahlwert_volumen_ein/"},
    {K::StructureSeries, "s43347_32_zaehler_a_vorwahlwert_volumen_ein/"},
    {K::StructureSeries, "s42782_32_setzwert_zaehler_d_vol_x_einh/"},
    {K::StructureSeries, "s42814_32_setzwert_zaehler_a_vol_x_einh/"},
    {K::SingleMemberOf, "p6402_28_Set_Zaehler_B_volume/"},
    {K::SingleMemberOf, "p10242_28_Set_Zaehler_C_volume/"},
    {K::SingleMemberOf, "p6146_28_Set_Zaehler_A_volume/"},
    {K::SingleMemberOf, "p10498_28_Set_Zaehler_D_volume/"},
    {K::SingleMemberOf, "TC_Counter_A_Volume/"},
    {K::SingleMemberOf, "TC_Counter_B_Volume/"},
    {K::SingleMemberOf, "TC_Counter_C_Volume/"},
    {K::SingleMemberOf, "TC_Counter_D_Volume/"},
};
constexpr CatalogueUnitDef kVolumeUnit{43, kVolumeUnitRules};

// Mass and volume objects of a counter have the same object number but different tags, for example
// "TC_Counter_A_Mass/" and "TC_Counter_A_Volume/" at 6146. The tag alone decides which unit
// element a counter value follows.
constexpr CatalogueUnitRule kMassUnitRules[] = {
    {K::StructureSeries, "s43309_32_zaehler_c_vorwahlwert_masse_einhe/"},
    {K::StructureSeries, "s42795_32_setzwert_zaehler_b_masse_x_einh/"},
    {K::StructureSeries, "s42789_32_setzwert_zaehler_c_masse_x_einh/"},
    {K::StructureSeries, "s43329_32_zaehler_d_vorwahlwert_masse_einhe/"},
    {K::StructureSeries, "s42783_32_setzwert_zaehler_d_masse_x_einh/"},
    {K::StructureSeries, "s43349_32_zaehler_a_vorwahlwert_masse_einhe/"},
    {K::StructureSeries, "s42815_32_setzwert_zaehler_a_masse_x_einh/"},
    {K::SingleMemberOf, "p6402_28_Set_Zaehler_B_mass/"},
    {K::SingleMemberOf, "p10242_28_Set_Zaehler_C_mass/"},
    {K::SingleMemberOf, "p10498_28_Set_Zaehler_D_mass/"},
    {K::SingleMemberOf, "p6146_28_Set_Zaehler_A_mass/"},
    {K::SingleMemberOf, "TC_Counter_A_Mass/"},
    {K::SingleMemberOf, "TC_Counter_B_Mass/"},
    {K::SingleMemberOf, "TC_Counter_C_Mass/"},
    {K::SingleMemberOf, "TC_Counter_D_Mass/"},
};
constexpr CatalogueUnitDef kMassUnit{61, kMassUnitRules};

constexpr CatalogueUnitRule kDensityUnitRules[] = {
    {K::StructureSeries, "s42402_32_dichte/"},
};
// The base is 92, whereas the unit element starts at 96. There is no measured density among the
// rules, only the one structure.
constexpr CatalogueUnitDef kDensityUnit{92, kDensityUnitRules};

// The unit element is the DTM-local "Length_Unit". A structure row would compose a coupled tag
// ending in "/Length_Unit", so the dependent is named by its full tag instead and no coupled
// registration arises.
constexpr CatalogueUnitRule kLengthUnitRules[] = {
    {K::Element, "p33017_32_nennweite/p33017_32_nennweite"},
};
constexpr CatalogueUnitDef kLengthUnit{45, kLengthUnitRules};

// Again a local unit element, so these rows produce dependents only. Each tag ends in a slash and
// is doubled: "p33165_32_stoerimpulsdauer/" gives
// "p33165_32_stoerimpulsdauer/p33165_32_stoerimpulsdauer".
constexpr CatalogueUnitRule kTimeUnitRules[] = {
    {K::SingleMemberOf, "p33165_32_stoerimpulsdauer/"},
    {K::SingleMemberOf, "p33150_32_einschwingzeitwert/"},
    {K::SingleMemberOf, "p38101_32_pulsausgang_a_pulslaenge/"},
    {K::SingleMemberOf, "p38801_32_pulsausgang_b_pulslaenge/"},
    {K::SingleMemberOf, "p38826_32_pulsausgang_d_pulslaenge/"},
};
constexpr CatalogueUnitDef kTimeUnit{51, kTimeUnitRules};

// "Current_Unit" is local, so there is no coupled member to leave out, and EveryMemberOf registers
// all members of an object as dependents. It goes through the member index: an object with two
// members yields two registrations, an unknown one yields none. The Element rows at the end need
// no such lookup.
constexpr CatalogueUnitRule kCurrentUnitRules[] = {
    {K::EveryMemberOf, "s42400_32_0x100x_strom_a/"},
    {K::EveryMemberOf, "s42466_32_0x100x_strom_a_non_hart/"},
    {K::EveryMemberOf, "s42465_32_0x100x_strom_c_non_hart/"},
    {K::EveryMemberOf, "s42407_32_uexbereich_strom_a/"},
    {K::EveryMemberOf, "s42467_32_uexbereich_strom_a_non_hart/"},
    {K::EveryMemberOf, "p38033_32_stromausgang_a_fehlerstrom/"},
    {K::EveryMemberOf, "s42464_32_0x100x_strom_b/"},
    {K::EveryMemberOf, "s42471_32_uexbereich_strom_b/"},
    {K::EveryMemberOf, "p38733_32_stromausgang_b_fehlerstrom/"},
    {K::EveryMemberOf, "s42450_32_0x100x_strom_c/"},
    {K::EveryMemberOf, "s42451_32_uexbereich_strom_c/"},
    {K::EveryMemberOf, "s42468_32_uexbereich_strom_c_non_hart/"},
    {K::EveryMemberOf, "p38133_32_stromausgang_c_fehlerstrom/"},
    {K::EveryMemberOf, "p23557_32_customer_calibration_point_1/"},
    {K::EveryMemberOf, "p24069_32_customer_calibration_point_1/"},
    {K::EveryMemberOf, "p23813_32_customer_calibration_point_1/"},
    {K::EveryMemberOf, "p23814_32_customer_calibration_point_2/"},
    {K::EveryMemberOf, "p23558_32_customer_calibration_point_2/"},
    {K::EveryMemberOf, "p24070_32_customer_calibration_point_2/"},
    {K::Element, "TC_current_output_A/observe_current_output"},
    {K::Element, "TC_current_output_B/observe_current_output"},
    {K::Element, "TC_current_output_C/observe_current_output"},
    {K::Element, "simulation_current_a"},
    {K::Element, "p5140_16_stromausgang_a_test_harware/p5140_16_stromausgang_a_test_harware"},
    {K::Element, "simulation_current_b"},
    {K::Element, "p5396_16_stromausgang_b_test_harware/p5396_16_stromausgang_b_test_harware"},
    {K::Element, "simulation_current_c"},
    {K::Element, "p9236_16_stromausgang_c_test_harware/p9236_16_stromausgang_c_test_harware"},
};
// Measured, simulated and test currents named above all start with unit code 180, equal to this
// base.
constexpr CatalogueUnitDef kCurrentUnit{180, kCurrentUnitRules};

// ---- sections -------------------------------------------------------------------------------------

constexpr auto kTrendDisplay = Finish([] {
    StepList b;
    // Set replaces the factory's element mode rather than adding to it. The two autoscale elements
    // call no control setter, so they keep the factory's control type, while the selections below
    // become lists.
    b.local("AUTOSCALE_Y1", kByte, I(0)).mode(144);
    b.local("AUTOSCALE_Y2", kByte, I(0)).mode(144);
    b.local("GRAF_SELECTION_1", kCode, I(1)).mode(144).list();
    b.local("GRAF_SELECTION_2", kCode, I(2)).mode(144).list();
    return b;
});

// The helper lambdas append to b and drop the returned Row, so the calls below fix the creation
// order and the helpers fix the setters. Outputs a and b get all six kinds of element, c has no
// frequency, pulse or control, and d has no current or control.
constexpr auto kOutputSimulation = Finish([] {
    StepList b;
    auto current = [&b](const char* name) {
        // The limits 0 to 0.022 are in the same scale as the initial 0.004, belonging to unit code
        // 180. The resulting names are listed literally in kCurrentUnitRules, so renaming an
        // element here requires the same change there.
        b.local(name, kFloat, D(0.004)).ul2().mode(144).text().range(0, 0.022).unit(180);
    };
    auto frequency = [&b](const char* name) {
        // Code 38 is not the base of a unit element in this table, and the rules above name none
        // of the frequency elements.
        b.local(name, kFloat, D(1000)).ul2().mode(144).text().range(1, 10000).unit(38);
    };
    auto pulse = [&b](const char* name) {
        // Leaves the unit unset, so initUnit stays -1, unlike in the two helpers before.
        b.local(name, kFloat, D(100)).ul2().mode(144).text().range(1, 10000);
    };
    // A list selection held as a float: the initial 0 is passed as a double, not as an integer
    // code.
    auto choice = [&b](const char* name) { b.local(name, kFloat, D(0)).ul2().mode(144).list(); };
    current("simulation_current_a");
    frequency("simulation_frequency_a");
    pulse("simulation_pulse_a");
    choice("simulation_status_a");
    choice("simulation_limit_a");
    choice("simulation_control_a");
    current("simulation_current_b");
    frequency("simulation_frequency_b");
    pulse("simulation_pulse_b");
    choice("simulation_status_b");
    choice("simulation_limit_b");
    choice("simulation_control_b");
    current("simulation_current_c");
    choice("simulation_status_c");
    choice("simulation_limit_c");
    frequency("simulation_frequency_d");
    pulse("simulation_pulse_d");
    choice("simulation_status_d");
    choice("simulation_limit_d");
    // The range is symmetric, so a simulated flow may also run backwards; -12 and 12 themselves
    // are the limits. The name also stands in kVelocityUnitRules.
    b.local("simulation_flow_speed", kFloat, D(1)).ul2().mode(144).text().range(-12, 12).unit(21);
    // Without mode() and range() the factory's element mode and range stay in force for this
    // element.
    b.local("simulation_volume_flow", kFloat, D(0.1)).ul2().text().unit(28);
    return b;
});

constexpr auto kBackup = Finish([] {
    StepList b;
    // Element mode is left to the factory; a single step makes the finished array one entry long.
    b.local("backup_function", kU16, I(2)).list().ul2();
    return b;
});

// Both commands address object 32767 with sub-number 29 and so have identical header bytes {0x7F,
// 0xFF, 29, 0, 0}. What differs is the value written at position 5, 0 or 1, and the group tag. The
// tags must stay distinct, or the member index would merge the two objects into one entry.
constexpr auto kCopyCommands = Finish([] {
    StepList b;
    b.w16("p32767_28_kopiere_parameterblock/", 32767, 29);
    b.own(kU16, I(0), Placement::WriteOnly).button();
    b.w16("p32767_28_copy_data_active_to_factory/", 32767, 29);
    b.own(kU16, I(1), Placement::WriteOnly).button();
    return b;
});

constexpr auto kCalibrationModes = Finish([] {
    StepList b;
    // The names are string literals, so the pointers stored in the steps remain valid after the
    // loop. The four elements get identical settings; one that needs its own has to leave the
    // loop.
    for (const char* name :
         {"Zero_Calib_Mode", "Coil_Temp_Calib_Mode_Temp", "Coil_Temp_Calib_Mode_Res", "EF_Calib_Mode"}) {
        b.local(name, kCode, I(0)).mode(16).list().ul2();
    }
    return b;
});

constexpr auto kServiceAccess = Finish([] {
    StepList b;
    // The length 4 replaces the text default of 10. modePlus(-16) takes 16 off whatever mode the
    // factory has set, so a mode of 20 would become 4; mode() would instead overwrite it.
    b.local("ServicePassword", Text(4), T("")).text().ul2().modePlus(-16).secret();
    return b;
});

// Two elements read the same object, 32521 with sub-number 29, and share the member name. Their
// tags differ through the group alone: "TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED" and
// "TC_C_Number_Detected/C_NUMBER_DETECTED". The initial text has exactly the 10 characters of the
// declared length.
constexpr auto kOrderCode = Finish([] {
    StepList b;
    b.ro("TC_C_Number_Detected_For_Downl_Req/", 32521, 29);
    // flagsPlus(1) builds on the factory's status flags, and unpacked() switches packed coding off
    // instead of leaving the factory's choice.
    b.readAt("C_NUMBER_DETECTED", Text(10), T("TX52011100"), 5).text().flagsPlus(1).unpacked();
    b.ro("TC_C_Number_Detected/", 32521, 29);
    b.readAt("C_NUMBER_DETECTED", Text(10), T("TX52011100"), 5).text().flagsPlus(1).unpacked();
    return b;
});

// The detected hardware is placed for reading only, while the configured hardware a to d is placed
// for reading and writing through p().
constexpr auto kHardware = Finish([] {
    StepList b;
    b.ro("p39100_32_hardware_platform/", 39100);
    b.own(kCode, I(1), Placement::ReadOnly).list().ul2();
    // The object numbers of the detected hardware do not follow the letters: a is 42070, b 42060,
    // c 42080 and d 42050. A number must not be derived from its neighbour.
    b.ro("p42070_32_hardware_detekt_a/", 42070);
    b.own(kCode, I(1), Placement::ReadOnly).list();
    b.ro("p42060_32_hardware_detekt_b/", 42060);
    b.own(kCode, I(3), Placement::ReadOnly).list();
    b.ro("p42080_32_hardware_detekt_c/", 42080);
    b.own(kCode, I(2), Placement::ReadOnly).list();
    b.ro("p42050_32_hardware_detekt_d/", 42050);
    b.own(kCode, I(6), Placement::ReadOnly).list();
    b.p("p42096_32_hardware_a/", 42096, kCode, I(1)).list();
    b.p("p42097_32_hardware_b/", 42097, kCode, I(4)).list();
    b.p("p42098_32_hardware_c/", 42098, kCode, I(4)).list();
    b.p("p42099_32_hardware_d/", 42099, kCode, I(3)).list();
    b.ro("p43333_32_communication_select/", 43333);
    b.own(kCode, I(1)).list();
    b.p("P14021_32_hart_op_mode/", 14021, kCode, I(1)).list();
    return b;
});

constexpr auto kGraphicPageScaling = Finish([] {
    StepList b;
    b.p("p14400_32_skalierungsmode_grafik/", 14400, kCode, I(0)).list();
    // One object with two named floats. The first starts at 5 and takes 4 bytes, so the second has
    // to start at 5 + 4 = 9. own() would not do here, since it fixes position 5 and the object's
    // own name.
    b.rw("s14404_32_skalierung_y/", 14404);
    b.member("p_14401_32_skalierung_y_mittelwert", kFloat, D(0), 5).text().range(-100, 100).unit(57);
    b.member("p_14402_32_skalierung_y_bereich", kFloat, D(100), 9).text().range(1, 150).unit(57);
    // Unit code 51 is the base of kGraphicPageUnit, whose rule names this element by its doubled
    // tag.
    b.p("p14403_32_skalierung_zeit/", 14403, kFloat, D(120)).text().range(60, 6000).format("#0").unit(51);
    b.local("UNIT_SELECTION_GRAPHIC_PAGE", kCode, I(50)).mode(16).list().isUnit(kGraphicPageUnit);
    return b;
});

// Each device unit element lends its name to the coupled member of the structures in its rules.
// Renaming one therefore also changes the coupled tags that CatalogueUnitRegistrations composes,
// and the structures must follow. The initial codes are passed as bytes through B().
constexpr auto kUnits = Finish([] {
    StepList b;
    b.p("p42206_32_einheitxvolumendurchfluss/", 42206, kCode, B(19)).list().ul2().isUnit(kVolumeFlowUnit);
    b.p("p42210_32_einheitxmassendurchfluss/", 42210, kCode, B(73)).list().ul2().isUnit(kMassFlowUnit);
    b.p("p42202_32_einheitxgeschwindigkeit/", 42202, kCode, B(21)).list().ul2().isUnit(kVelocityUnit);
    b.p("p42218_32_einheitxleitfaehigkeit/", 42218, kCode, B(67)).list().ul2().isUnit(kConductivityUnit);
    b.p("p42214_32_einheitxtemperatur/", 42214, kCode, B(32)).list().ul2().isUnit(kTemperatureUnit);
    // From here on no user level is set, in contrast to the five units above, which require level
    // 2.
    b.p("p42198_32_einheitxvolumen/", 42198, kCode, B(43)).list().isUnit(kVolumeUnit);
    b.p("p42199_32_einheitxmasse/", 42199, kCode, B(61)).list().isUnit(kMassUnit);
    b.p("p42197_32_einheitxdichte/", 42197, kCode, B(96)).list().isUnit(kDensityUnit);
    // Local elements have no command and no byte position, so these three selections are not tied
    // to a device object. Their rules accordingly contain no structure rows.
    b.local("Length_Unit", kCode, B(49)).list().isUnit(kLengthUnit);
    b.local("Time_Unit", kCode, B(249)).list().isUnit(kTimeUnit);
    b.local("Current_Unit", kCode, B(39)).list().isUnit(kCurrentUnit);
    return b;
});

// A read-only measured value or counter: member read at 5, shown locked and dynamic.
constexpr Row Measured(StepList& b, const char* tag, int number, int sub, const char* member, ValueKind type)
{
    // The object comes first because readAt() attaches to the group it sets. The mode 8388752 is
    // 8388608 + 144. The returned Row is a copy that points to the same step in b, so the caller
    // can go on setting it; a later format() replaces the pattern given here.
    b.ro(tag, number, sub);
    return b.readAt(member, type, D(0), 5).mode(8388752).flags(3).text().format("#0.000");
}

// The flow, temperature, conductivity and current values use sub-number 13 and 4-byte floats, the
// counters sub-number 29 and 8-byte doubles. The three current outputs share a member name, which
// is unambiguous since the group tag precedes it.
constexpr auto kMeasuredValues = Finish([] {
    StepList b;
    Measured(b, "TC_flow_velocity/", 1056, 13, "observe_flow_velocity", kFloat).unit(21);
    Measured(b, "TC_volume_flow/", 1057, 13, "observe_volume_flow", kFloat).unit(28);
    Measured(b, "TC_mass_flow/", 1058, 13, "observe_mass_flow", kFloat).unit(73);
    Measured(b, "TC_electronic_temperature/", 1068, 13, "observe_electronic_temperature", kFloat).unit(35);
    Measured(b, "TC_coil_temperature/", 1089, 13, "observe_coil_temperature", kFloat).unit(35);
    Measured(b, "TC_conductivity/", 1090, 13, "observe_conductivity", kFloat).unit(243);
    Measured(b, "TC_current_output_A/", 5140, 13, "observe_current_output", kFloat).unit(180);
    Measured(b, "TC_current_output_B/", 5396, 13, "observe_current_output", kFloat).unit(180);
    Measured(b, "TC_current_output_C/", 9236, 13, "observe_current_output", kFloat).unit(180);
    Measured(b, "ElektrodenspgKl3/", 1063, 13, "observe_ElektrodenspgKl3", kFloat).unit(58);
    Measured(b, "ElektrodenspgKl2/", 1062, 13, "observe_ElektrodenspgKl2", kFloat).unit(58);
    // A null member name makes the element take the object's own name, giving the doubled tag. No
    // unit is set on this value or the next.
    Measured(b, "p1081_12_lintestwert/", 1081, 13, nullptr, kFloat);
    Measured(b, "p1088_12_la_fsumschsign/", 1088, 13, nullptr, kFloat);
    // The second format() wins over the "#0.000" from Measured(), so this value shows four
    // decimals.
    Measured(b, "p1091_12_rauschpegel/", 1091, 13, nullptr, kFloat).unit(21).format("#0.0000");
    // Volume and mass are two elements on one object number, each with its own unit: 43 and 61 are
    // the bases of kVolumeUnit and kMassUnit.
    Measured(b, "TC_Counter_A_Volume/", 6146, 29, nullptr, kDouble).unit(43);
    Measured(b, "TC_Counter_A_Mass/", 6146, 29, nullptr, kDouble).unit(61);
    Measured(b, "TC_Counter_B_Volume/", 6402, 29, nullptr, kDouble).unit(43);
    Measured(b, "TC_Counter_B_Mass/", 6402, 29, nullptr, kDouble).unit(61);
    Measured(b, "TC_Counter_C_Volume/", 10242, 29, nullptr, kDouble).unit(43);
    Measured(b, "TC_Counter_C_Mass/", 10242, 29, nullptr, kDouble).unit(61);
    Measured(b, "TC_Counter_D_Volume/", 10498, 29, nullptr, kDouble).unit(43);
    Measured(b, "TC_Counter_D_Mass/", 10498, 29, nullptr, kDouble).unit(61);
    return b;
});

// The object number is 0 for all of these, so the function code tells them apart: code 6 gives the
// header bytes {0x80, 0, 0, 6, 0}. Functions without a member still create a group and a header
// element.
constexpr auto kDeviceFunctions = Finish([] {
    StepList b;
    b.function("WARMSTART/", 3);
    b.function("COLDSTART/", 1);
    b.function("ERRORRESET/", 7);
    b.function("STOP_MEASURING_OPERATION/", 5);
    b.function("START_MEASURING_OPERATION/", 6);
    b.function("INFO_TEXT/", 0);
    // Has to follow directly after INFO_TEXT, since a member joins the object defined last. It is
    // placed at 5 for reading and writing, the default placement.
    b.member("TEXT", Text(10), T(""), 5).unpacked();
    return b;
});

// A write-only test object of sub-number 17 with its float member written at 5.
constexpr Row TestValue(StepList& b, const char* tag, int number)
{
    // The object kind adds 16 to the group's write mode 4, giving 20. The member gets a write
    // command only, so the value is not read back. Returning the Row lets the caller add a unit
    // where one applies.
    b.w16(tag, number, 17);
    return b.own(kFloat, D(0), Placement::WriteOnly).button();
}

// Several object numbers occur among the measured values too, such as 5140: there it is read with
// sub-number 13, here written with 17. The tags differ as well, so both elements can exist side by
// side.
constexpr auto kTestValues = Finish([] {
    StepList b;
    // The codes 21, 28 and 180 match the bases of the velocity, volume-flow and current units,
    // whose rules name these elements. The pulse outputs use 38 without such a rule, and the
    // status and control tests set no unit.
    TestValue(b, "p1036_16_filter_testausgang/", 1036).unit(21);
    TestValue(b, "p1037_16_filter_testausg_m3/", 1037).unit(28);
    TestValue(b, "p5140_16_stromausgang_a_test_harware/", 5140).unit(180);
    TestValue(b, "p5653_16_pulsausgang_a_test_hardware_2/", 5653).unit(38);
    TestValue(b, "p6676_16_statusausgang_a_test/", 6676);
    TestValue(b, "p7700_16_steuereingang_a_test/", 7700);
    TestValue(b, "p6932_16_statusausgang_b_test/", 6932);
    TestValue(b, "p7956_16_steuereingang_b_test/", 7956);
    TestValue(b, "p10772_16_statusausgang_c_test/", 10772);
    TestValue(b, "p11028_16_statusausgang_d_test/", 11028);
    TestValue(b, "p5396_16_stromausgang_b_test_harware/", 5396).unit(180);
    TestValue(b, "p5909_16_pulsausgang_b_test_hardware_2/", 5909).unit(38);
    TestValue(b, "p9236_16_stromausgang_c_test_harware/", 9236).unit(180);
    TestValue(b, "p10005_16_pulsausgang_d_test_hardware_2/", 10005).unit(38);
    return b;
});

constexpr auto kLanguageAndTerminals = Finish([] {
    StepList b;
    b.p("p14336_32_auswahlindex_sprache/", 14336, kCode, I(0)).list();
    // The measured-value selectors are 2 bytes wide, the language index 1 byte. Both terminals
    // start with the same selection, 21.
    b.p("p42103_32_messwert_klemme_a/", 42103, kU16, I(21)).list();
    b.p("p42123_32_messwert_klemme_c/", 42123, kU16, I(21)).list();
    return b;
});

// The rows decide what is created and in which order; a step list that is not entered here creates
// nothing. The spans refer to the finished constant arrays above without copying them. The numbers
// run from 1 to 14, and the terminal sections continue with 15 when DeviceCatalogue1Sections joins
// the two parts.
constexpr CatalogueSection kSections[] = {
    {1, "trend display settings", kTrendDisplay},
    {2, "output simulation values", kOutputSimulation},
    {3, "backup function", kBackup},
    {4, "parameter-block copy commands", kCopyCommands},
    {5, "calibration method modes", kCalibrationModes},
    {6, "service access", kServiceAccess},
    {7, "order code", kOrderCode},
    {8, "hardware, communication selection, HART operating mode", kHardware},
    {9, "scaling of the display's graphic page", kGraphicPageScaling},
    {10, "units", kUnits},
    {11, "measured values and counters", kMeasuredValues},
    {12, "device functions", kDeviceFunctions},
    {13, "test values of outputs and control inputs", kTestValues},
    {14, "display language and terminal measured-value selection", kLanguageAndTerminals},
};

}  // namespace

std::span<const CatalogueSection> DeviceCatalogue1FirstSections()
{
    // The array has static storage, so the span stays valid after the return.
    return kSections;
}

}  // namespace tolvane
