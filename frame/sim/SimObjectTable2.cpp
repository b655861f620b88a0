#include "frame/sim/SimObjectTableParts.h"

namespace frame {
namespace {

constexpr SimAccess RO = SimAccess::ReadOnly;
constexpr SimAccess RW = SimAccess::ReadWrite;
constexpr SimAccess WO = SimAccess::WriteOnly;

// Parameter objects of the second half: terminal D, counters, polling address, calibration points,
// production order code and serial numbers, displays, passwords, user units, special functions,
// HART variable assignment and the counter commands (the counter values themselves are in the first
// half's list).

// One line per object: number, sub-number, data size, access, factory contents (numbers least
// significant byte first; the comment names the parameters and their factory values in order).
// clang-format off
constexpr SimObjectDef kObjects[] = {
    {42433, 33, 9, RW, "00 00 00 00 00 00 00 00 13"},  // s42433_32_puls_d_scheichmenge_volumen: 0, 0, 19
    {42434, 33, 9, RW, "00 00 00 00 00 00 00 00 49"},  // s42434_32_puls_d_schleichmenge_masse: 0, 0, 73
    {42498, 33, 1, RW, "03"},  // p42498_32_funktion_statusausgang_d: 3
    {42907, 33, 1, RW, "01"},  // p42907_32_stat_d_ausgang_a_keine_funktion: 1
    {42700, 33, 1, RW, "01"},  // p42700_32_status_d_strom_a_ctrl_: 1
    {42701, 33, 1, RW, "01"},  // p42701_32_status_d_pulsxfreq_a_ctrl_: 1
    {42915, 33, 1, RW, "01"},  // p42915_32_status_d_status_a_ctrl_: 1
    {42909, 33, 1, RW, "01"},  // p42909_32_stat_d_ausgang_b_keine_funktion: 1
    {42702, 33, 1, RW, "01"},  // p42702_32_status_d_strom_b_ctrl_: 1
    {42703, 33, 1, RW, "01"},  // p42703_32_status_d_pulsxfreq_b_ctrl_: 1
    {42917, 33, 1, RW, "01"},  // p42917_32_status_d_status_b_ctrl_: 1
    {42911, 33, 1, RW, "01"},  // p42911_32_stat_d_ausgang_c_keine_funktion: 1
    {42704, 33, 1, RW, "01"},  // p42704_32_status_d_strom_c_ctrl_: 1
    {42919, 33, 1, RW, "01"},  // p42919_32_status_d_status_c_ctrl_: 1
    // s42435_32_grenzwert_d_durchflussgeschwindi: 2.5, 0.025, 21
    {42435, 33, 9, RW, "00 00 20 40 CD CC CC 3C 15"},
    // s42436_32_grenzwert_d_volumendurchfluss: 0.1, 0.001, 19
    {42436, 33, 9, RW, "CD CC CC 3D 6F 12 83 3A 13"},
    {42437, 33, 9, RW, "00 00 C8 42 00 00 80 3F 49"},  // s42437_32_grenzwert_d_massedurchfluss: 100, 1, 73
    {42438, 33, 5, RW, "33 93 BA 43 20"},  // s42438_32_grenzwert_d_spulentemperatur: 373.15, 32
    {42439, 33, 9, RW, "0A D7 23 3D 0A D7 A3 3C 43"},  // s42439_32_grenzwert_d_leitfaehigkeit: 0.04, 0.02, 67
    {42979, 33, 9, RW, "00 00 80 3F 00 00 00 00 43"},  // s42979_32_grenzwert_diagnose_d: 1, 0, 67
    {38402, 33, 1, RW, "01"},  // p38402_32_grenzwertschalter_d_signal: 1
    {43330, 33, 1, RW, "02"},  // p43330_32_zaehler_1_auswahl: 2
    {39002, 33, 1, RW, "02"},  // p39002_32_zaehler_c_steuerung: 2
    {42143, 33, 2, RW, "15 00"},  // p42143_32_messwert_zaehler_c: 21
    {43300, 33, 9, RW, "00 00 00 00 00 00 00 00 13"},  // s43300_32_zaehler_c_smu_volumendurchfl: 0, 0, 19
    {43303, 33, 9, RW, "00 00 00 00 00 00 00 00 49"},  // s43303_32_zaehler_c_smu_massedfl: 0, 0, 73
    {38954, 33, 4, RW, ""},  // p38954_32_zaehler_c_zeitkonstante
    {43307, 33, 5, RW, "6F 12 83 3A 2B"},  // s43307_32_zaehler_c_vorwahlwert_volumen_ein: 0.001, 43
    {43309, 33, 5, RW, "00 00 80 3F 3D"},  // s43309_32_zaehler_c_vorwahlwert_masse_einhe: 1, 61
    {42794, 33, 5, RW, "00 00 00 00 2B"},  // s42794_32_setzwert_zaehler_b_vol_x_einh: 0, 43
    {42795, 33, 5, RW, "00 00 00 00 3D"},  // s42795_32_setzwert_zaehler_b_masse_x_einh: 0, 61
    {42788, 33, 5, RW, "00 00 00 00 2B"},  // s42788_32_setzwert_zaehler_c_vol_x_einh: 0, 43
    {42789, 33, 5, RW, "00 00 00 00 3D"},  // s42789_32_setzwert_zaehler_c_masse_x_einh: 0, 61
    {43331, 33, 1, RW, "01"},  // p43331_32_zaehler_2_auswahl: 1
    {39027, 33, 1, RW, "01"},  // p39027_32_zaehler_d_steuerung: 1
    {38202, 33, 1, RW, "01"},  // p38202_32_zaehler_a_steuerung: 1
    {42153, 33, 2, RW, "15 00"},  // p42153_32_messwert_zaehler_d: 21
    {42154, 33, 2, RW, "16 00"},  // p42154_32_messwert_zaehler_a: 22
    {43320, 33, 9, RW, "00 00 00 00 00 00 00 00 13"},  // s43320_32_zaehler_d_smu_volumendurchfl: 0, 0, 19
    {43340, 33, 9, RW, "00 00 00 00 00 00 00 00 13"},  // s43340_32_zaehler_a_smu_volumendurchfl: 0, 0, 19
    {43323, 33, 9, RW, "00 00 00 00 00 00 00 00 49"},  // s43323_32_zaehler_d_smu_massedfl: 0, 0, 73
    {43343, 33, 9, RW, "00 00 00 00 00 00 00 00 49"},  // s43343_32_zaehler_a_smu_massedfl: 0, 0, 73
    {38979, 33, 4, RW, ""},  // p38979_32_zaehler_d_zeitkonstante
    {38154, 33, 4, RW, ""},  // p38154_32_zaehler_a_zeitkonstante
    {43327, 33, 5, RW, "6F 12 83 3A 2B"},  // s43327_32_zaehler_d_vorwahlwert_volumen_ein: 0.001, 43
    {43347, 33, 5, RW, "6F 12 83 3A 2B"},  // s43347_32_zaehler_a_vorwahlwert_volumen_ein: 0.001, 43
    {43329, 33, 5, RW, "00 00 80 3F 3D"},  // s43329_32_zaehler_d_vorwahlwert_masse_einhe: 1, 61
    {43349, 33, 5, RW, "00 00 80 3F 3D"},  // s43349_32_zaehler_a_vorwahlwert_masse_einhe: 1, 61
    {42782, 33, 5, RW, "00 00 00 00 2B"},  // s42782_32_setzwert_zaehler_d_vol_x_einh: 0, 43
    {42814, 33, 5, RW, "00 00 00 00 2B"},  // s42814_32_setzwert_zaehler_a_vol_x_einh: 0, 43
    {42783, 33, 5, RW, "00 00 00 00 3D"},  // s42783_32_setzwert_zaehler_d_masse_x_einh: 0, 61
    {42815, 33, 5, RW, "00 00 00 00 3D"},  // s42815_32_setzwert_zaehler_a_masse_x_einh: 0, 61
    {14003, 33, 1, RO, ""},  // p14003_32_hart_polling_address
    {23557, 33, 4, RW, "A9 6A 82 3B"},  // p23557_32_customer_calibration_point_1: 0.00398
    {24069, 33, 4, RW, "A9 6A 82 3B"},  // p24069_32_customer_calibration_point_1: 0.00398
    {23558, 33, 4, RW, "F4 15 A4 3C"},  // p23558_32_customer_calibration_point_2: 0.02003
    {24070, 33, 4, RW, "F4 15 A4 3C"},  // p24070_32_customer_calibration_point_2: 0.02003
    {32518, 29, 10, RO, "t:TX52011100"},  // p32518_28_cxnummer_produktion
    {32514, 33, 16, RO, "t:"},  // p32514_32_seriennummer_system
    {32516, 29, 4, RO, ""},  // p32516_28_seriennummer_elektronik
    {43162, 33, 1, RW, ""},  // p43162_32_standardanzeige
    {42325, 33, 1, RW, "02"},  // p42325_32_display_1_darstellung: 2
    {42300, 33, 2, RW, "15 00"},  // p42300_32_display_1_v_objektnummer: 21
    {43110, 33, 9, RW, "00 00 00 00 00 00 A0 40 15"},  // s43110_32_messbereich_disp1_durchflussgesc: 0, 5, 21
    // s43111_32_messbereich_disp1_volumendurchfl: 0, 0.15, 19
    {43111, 33, 9, RW, "00 00 00 00 9A 99 19 3E 13"},
    // s43112_32_messbereich_disp1_massedurchflus: 0, 200, 73
    {43112, 33, 9, RW, "00 00 00 00 00 00 48 43 49"},
    // s43113_32_messbereich_disp1_spulentemperat: 273.15, 373.15, 32
    {43113, 33, 9, RW, "33 93 88 43 33 93 BA 43 20"},
    // s43114_32_messbereich_disp1_leitfaehigkeit: 0, 0.1, 67
    {43114, 33, 9, RW, "00 00 00 00 CD CC CC 3D 43"},
    {42973, 33, 9, RW, "00 00 00 00 00 00 20 41 43"},  // s42973_32_messbereich_diagnose_disp1: 0, 10, 67
    {43115, 33, 8, RW, "00 00 F0 C2 00 00 F0 42"},  // s43115_32_display_1_begrenzung: -120, 120
    {43116, 33, 8, RW, ""},  // s43116_32_display_1_smu
    {42304, 33, 4, RW, "00 00 40 40"},  // p42304_32_display_1_zeitkonstante: 3
    {43117, 33, 1, RW, "01"},  // p43117_32_display_1_format_l1_einzeilig: 1
    {43118, 33, 1, RW, "01"},  // p43118_32_display_1_format_l1_zweizeilig: 1
    {43119, 33, 1, RW, "01"},  // p43119_32_display_1_format_l1_dreizeilig: 1
    {42745, 33, 1, RW, "FF"},  // p42745_32_display_1b_objekt_l2: 255
    {42329, 33, 1, RW, "FF"},  // p42329_32_display_1_objekt_l2: 255
    {42850, 33, 1, RW, "FF"},  // p42850_32_display_1f_objekt_l2: 255
    {42331, 33, 1, RW, "02"},  // p42331_32_display_1_format_l2: 2
    {42746, 33, 1, RW, "0D"},  // p42746_32_display_1b_objekt_l3: 13
    {42332, 33, 1, RW, "06"},  // p42332_32_display_1_objekt_l3: 6
    {42851, 33, 1, RW, "0B"},  // p42851_32_display_1f_objekt_l3: 11
    {42334, 33, 1, RW, "03"},  // p42334_32_display_1_format_l3: 3
    {42375, 33, 1, RW, "03"},  // p42375_32_display_2_darstellung: 3
    {23023, 33, 2, RW, "00 01"},  // p23023_32_ui16_displayailine1: 256
    {23024, 33, 2, RW, "01 01"},  // p23024_32_ui16_displayailine2: 257
    {23025, 33, 2, RW, "02 01"},  // p23025_32_ui16_displayailine3: 258
    {42350, 33, 2, RW, "18 00"},  // p42350_32_display_2_v_objektnummer: 24
    {43150, 33, 9, RW, "00 00 00 00 00 00 A0 40 15"},  // s43150_32_messbereich_disp2_durchflussgesc: 0, 5, 21
    // s43151_32_messbereich_disp2_volumendurchfl: 0, 0.15, 19
    {43151, 33, 9, RW, "00 00 00 00 9A 99 19 3E 13"},
    // s43152_32_messbereich_disp2_massedurchflus: 0, 200, 73
    {43152, 33, 9, RW, "00 00 00 00 00 00 48 43 49"},
    // s43153_32_messbereich_disp2_spulentemperat: 273.15, 373.15, 32
    {43153, 33, 9, RW, "33 93 88 43 33 93 BA 43 20"},
    // s43154_32_messbereich_disp2_leitfaehigkeit: 0, 0.1, 67
    {43154, 33, 9, RW, "00 00 00 00 CD CC CC 3D 43"},
    {42976, 33, 9, RW, "00 00 00 00 00 00 20 41 43"},  // s42976_32_messbereich_diagnose_disp2: 0, 10, 67
    {43155, 33, 8, RW, "00 00 F0 C2 00 00 F0 42"},  // s43155_32_display_2_begrenzung: -120, 120
    {43156, 33, 8, RW, ""},  // s43156_32_display_2_smu
    {42354, 33, 4, RW, "00 00 40 40"},  // p42354_32_display_2_zeitkonstante: 3
    {43157, 33, 1, RW, "03"},  // p43157_32_display_2_format_l1_einzeilig: 3
    {43158, 33, 1, RW, "03"},  // p43158_32_display_2_format_l1_zweizeilig: 3
    {43159, 33, 1, RW, "03"},  // p43159_32_display_2_format_l1_dreizeilig: 3
    {42747, 33, 1, RW, "0D"},  // p42747_32_display_2b_objekt_l2: 13
    {42379, 33, 1, RW, "06"},  // p42379_32_display_2_objekt_l2: 6
    {42381, 33, 1, RW, "03"},  // p42381_32_display_2_format_l2: 3
    {42748, 33, 1, RW, "0E"},  // p42748_32_display_2b_objekt_l3: 14
    {42382, 33, 1, RW, "0E"},  // p42382_32_display_2_objekt_l3: 14
    {42384, 33, 1, RW, "03"},  // p42384_32_display_2_format_l3: 3
    {43160, 33, 2, RW, "", true},  // p43160_32_passwort_quick_setup
    {43161, 33, 2, RW, "", true},  // p43161_32_passwort_setup
    {32391, 33, 7, RW, "t:hl/s"},  // p32391_32_user_unit_text_volumenfluss
    {32389, 33, 4, RW, "00 00 20 41"},  // p32389_32_user_unit_factor_volumenfluss: 10
    {32399, 33, 7, RW, "t:kg/s"},  // p32399_32_user_unit_text_massefluss
    {32397, 33, 4, RW, "00 00 80 3F"},  // p32397_32_user_unit_faktor_massefluss: 1
    {32383, 33, 7, RW, "t:hl"},  // p32383_32_user_unit_text_volume
    {32381, 33, 4, RW, "00 00 20 41"},  // p32381_32_user_unit_factor_volume: 10
    {32387, 33, 7, RW, "t:kg"},  // p32387_32_user_unit_text_mass
    {32385, 33, 4, RW, "00 00 80 3F"},  // p32385_32_user_unit_factor_mass: 1
    {32403, 33, 7, RW, "6B 67 2F 6D B3 20 20"},  // p32403_32_user_unit_text_dichte: "kg/m³"
    {32401, 33, 4, RW, "00 00 80 3F"},  // p32401_32_user_unit_faktor_dichte: 1
    {23813, 33, 4, RW, "A9 6A 82 3B"},  // p23813_32_customer_calibration_point_1: 0.00398
    {23814, 33, 4, RW, "F4 15 A4 3C"},  // p23814_32_customer_calibration_point_2: 0.02003
    {33146, 33, 4, RW, "00 00 80 3F"},  // p33146_32_gkh_faktor: 1
    {33140, 33, 1, RW, ""},  // p33140_32_fctnachbr_ein
    {33134, 33, 4, RW, "00 00 00 3F"},  // p33134_32_nachbrfsnom: 0.5
    {33135, 33, 4, RW, "00 00 00 3F"},  // p33135_32_nachbrfsist: 0.5
    {14117, 33, 2, RW, "15 00"},  // p14117_32_hartvarfreesvin_display_io: 21
    {14118, 33, 2, RW, "15 00"},  // p14118_32_hartvarfreesvin_io2: 21
    {14119, 33, 2, RW, "06 00"},  // p14119_32_hartvarfreetvin_display_io: 6
    {14120, 33, 2, RW, "0D 00"},  // p14120_32_hartvarfreetvin_io2: 13
    {14121, 33, 2, RW, "0E 00"},  // p14121_32_hartvarfreeqvin_display_io: 14
    {14122, 33, 2, RW, "0E 00"},  // p14122_32_hartvarfreeqvin_io2: 14
    {6195, 29, 1, WO, ""},  // p6195_28_Stop_Zaehler_A
    {6451, 29, 1, WO, ""},  // p6451_28_Stop_Zaehler_B
    {10291, 29, 1, WO, ""},  // p10291_28_Stop_Zaehler_C
    {10547, 29, 1, WO, ""},  // p10547_28_Stop_Zaehler_D
    {6194, 29, 1, WO, ""},  // p6194_28_Start_Zaehler_A
    {6450, 29, 1, WO, ""},  // p6450_28_Start_Zaehler_B
    {10290, 29, 1, WO, ""},  // p10290_28_Start_Zaehler_C
    {10546, 29, 1, WO, ""},  // p10546_28_Start_Zaehler_D
};
// clang-format on

}  // namespace

std::span<const SimObjectDef> SimParameterObjects2()
{
    return kObjects;
}

}  // namespace frame
