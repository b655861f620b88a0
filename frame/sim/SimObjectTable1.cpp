#include "frame/sim/SimObjectTableParts.h"

namespace frame {
namespace {

constexpr SimAccess RO = SimAccess::ReadOnly;
constexpr SimAccess RW = SimAccess::ReadWrite;
constexpr SimAccess WO = SimAccess::WriteOnly;

// Parameter objects of the first half: copy commands, order code, hardware, graphic-page scaling,
// units, measured values and counters, output tests, language, measuring ranges, process input and
// sensor, terminals A to C and the first objects of terminal D. Objects that several parameters
// share are one object here: readable and writable when one of them reads and another writes it.

// One line per object: number, sub-number, data size, access, factory contents (numbers least
// significant byte first; the comment names the parameters and their factory values in order).
// clang-format off
constexpr SimObjectDef kObjects[] = {
    {32767, 29, 2, WO, ""},  // p32767_28_kopiere_parameterblock, p32767_28_copy_data_active_to_factory
    {32521, 29, 10, RO, "t:TX52011100"},  // TC_C_Number_Detected_For_Downl_Req, TC_C_Number_Detected
    {39100, 33, 1, RO, "01"},  // p39100_32_hardware_platform: 1
    {42070, 33, 1, RO, "01"},  // p42070_32_hardware_detekt_a: 1
    {42060, 33, 1, RO, "03"},  // p42060_32_hardware_detekt_b: 3
    {42080, 33, 1, RO, "02"},  // p42080_32_hardware_detekt_c: 2
    {42050, 33, 1, RO, "06"},  // p42050_32_hardware_detekt_d: 6
    {42096, 33, 1, RW, "01"},  // p42096_32_hardware_a: 1
    {42097, 33, 1, RW, "04"},  // p42097_32_hardware_b: 4
    {42098, 33, 1, RW, "04"},  // p42098_32_hardware_c: 4
    {42099, 33, 1, RW, "03"},  // p42099_32_hardware_d: 3
    {43333, 33, 1, RO, "01"},  // p43333_32_communication_select: 1
    {14021, 33, 1, RW, "01"},  // P14021_32_hart_op_mode: 1
    {14400, 33, 1, RW, ""},  // p14400_32_skalierungsmode_grafik
    {14404, 33, 8, RW, "00 00 00 00 00 00 C8 42"},  // s14404_32_skalierung_y: 0, 100
    {14403, 33, 4, RW, "00 00 F0 42"},  // p14403_32_skalierung_zeit: 120
    {42206, 33, 1, RW, "13"},  // p42206_32_einheitxvolumendurchfluss: 19
    {42210, 33, 1, RW, "49"},  // p42210_32_einheitxmassendurchfluss: 73
    {42202, 33, 1, RW, "15"},  // p42202_32_einheitxgeschwindigkeit: 21
    {42218, 33, 1, RW, "43"},  // p42218_32_einheitxleitfaehigkeit: 67
    {42214, 33, 1, RW, "20"},  // p42214_32_einheitxtemperatur: 32
    {42198, 33, 1, RW, "2B"},  // p42198_32_einheitxvolumen: 43
    {42199, 33, 1, RW, "3D"},  // p42199_32_einheitxmasse: 61
    {42197, 33, 1, RW, "60"},  // p42197_32_einheitxdichte: 96
    {1056, 13, 4, RO, ""},  // TC_flow_velocity
    {1057, 13, 4, RO, ""},  // TC_volume_flow
    {1058, 13, 4, RO, ""},  // TC_mass_flow
    {1068, 13, 4, RO, ""},  // TC_electronic_temperature
    {1089, 13, 4, RO, ""},  // TC_coil_temperature
    {1090, 13, 4, RO, ""},  // TC_conductivity
    {5140, 13, 4, RO, ""},  // TC_current_output_A
    {5396, 13, 4, RO, ""},  // TC_current_output_B
    {9236, 13, 4, RO, ""},  // TC_current_output_C
    {1063, 13, 4, RO, ""},  // ElektrodenspgKl3
    {1062, 13, 4, RO, ""},  // ElektrodenspgKl2
    {1081, 13, 4, RO, ""},  // p1081_12_lintestwert
    {1088, 13, 4, RO, ""},  // p1088_12_la_fsumschsign
    {1091, 13, 4, RO, ""},  // p1091_12_rauschpegel
    // counter A: read by TC_Counter_A_Volume/_Mass; written by p6146_28_Zaehler_A, Set_Zaehler_A_*
    {6146, 29, 8, RW, ""},
    // counter B: read by TC_Counter_B_Volume/_Mass; written by p6402_28_Zaehler_B, Set_Zaehler_B_*
    {6402, 29, 8, RW, ""},
    // counter C: read by TC_Counter_C_Volume/_Mass; written by p10242_28_Zaehler_C, Set_Zaehler_C_*
    {10242, 29, 8, RW, ""},
    // counter D: read by TC_Counter_D_Volume/_Mass; written by p10498_28_Zaehler_D, Set_Zaehler_D_*
    {10498, 29, 8, RW, ""},
    {1036, 17, 4, WO, ""},  // p1036_16_filter_testausgang
    {1037, 17, 4, WO, ""},  // p1037_16_filter_testausg_m3
    {5140, 17, 4, WO, ""},  // p5140_16_stromausgang_a_test_harware
    {5653, 17, 4, WO, ""},  // p5653_16_pulsausgang_a_test_hardware_2
    {6676, 17, 4, WO, ""},  // p6676_16_statusausgang_a_test
    {7700, 17, 4, WO, ""},  // p7700_16_steuereingang_a_test
    {6932, 17, 4, WO, ""},  // p6932_16_statusausgang_b_test
    {7956, 17, 4, WO, ""},  // p7956_16_steuereingang_b_test
    {10772, 17, 4, WO, ""},  // p10772_16_statusausgang_c_test
    {11028, 17, 4, WO, ""},  // p11028_16_statusausgang_d_test
    {5396, 17, 4, WO, ""},  // p5396_16_stromausgang_b_test_harware
    {5909, 17, 4, WO, ""},  // p5909_16_pulsausgang_b_test_hardware_2
    {9236, 17, 4, WO, ""},  // p9236_16_stromausgang_c_test_harware
    {10005, 17, 4, WO, ""},  // p10005_16_pulsausgang_d_test_hardware_2
    {14336, 33, 1, RW, ""},  // p14336_32_auswahlindex_sprache
    {42103, 33, 2, RW, "15 00"},  // p42103_32_messwert_klemme_a: 21
    {42123, 33, 2, RW, "15 00"},  // p42123_32_messwert_klemme_c: 21
    {42408, 33, 9, RW, "00 00 00 00 00 00 A0 40 15"},  // s42408_32_messbereich_a_durchflussgeschwin: 0, 5, 21
    // s42409_32_messbereich_a_volumendurchfluss: 0, 0.15, 19
    {42409, 33, 9, RW, "00 00 00 00 9A 99 19 3E 13"},
    {42410, 33, 9, RW, "00 00 00 00 00 00 48 43 49"},  // s42410_32_messbereich_a_massedurchfluss: 0, 200, 73
    // s42411_32_messbereich_a_spulentemperatur: 273.15, 373.15, 32
    {42411, 33, 9, RW, "33 93 88 43 33 93 BA 43 20"},
    {42412, 33, 9, RW, "00 00 00 00 CD CC CC 3D 43"},  // s42412_32_messbereich_a_leitfaehigkeit: 0, 0.1, 67
    {42952, 33, 9, RW, "00 00 00 00 00 00 20 41 43"},  // s42952_32_messbereich_diagnose_a: 0, 10, 67
    {42416, 33, 9, RW, "00 00 00 00 00 00 A0 40 15"},  // s42416_32_messbereich_c_durchflussgeschwin: 0, 5, 21
    // s42417_32_messbereich_c_volumendurchfluss: 0, 0.15, 19
    {42417, 33, 9, RW, "00 00 00 00 9A 99 19 3E 13"},
    {42418, 33, 9, RW, "00 00 00 00 00 00 48 43 49"},  // s42418_32_messbereich_c_massedurchfluss: 0, 200, 73
    // s42419_32_messbereich_c_spulentemperatur: 273.15, 373.15, 32
    {42419, 33, 9, RW, "33 93 88 43 33 93 BA 43 20"},
    {42420, 33, 9, RW, "00 00 00 00 CD CC CC 3D 43"},  // s42420_32_messbereich_c_leitfaehigkeit: 0, 0.1, 67
    {42958, 33, 9, RW, "00 00 00 00 00 00 20 41 43"},  // s42958_32_messbereich_diagnose_c: 0, 10, 67
    {38004, 33, 4, RW, "00 00 40 40"},  // p38004_32_stromausgang_a_zeitkonstante: 3
    {38079, 33, 4, RW, "00 00 40 40"},  // p38079_32_stromausgang_c_zeitkonstante: 3
    {42413, 33, 8, RW, "00 00 00 40 00 00 80 3F"},  // s42413_32_stromausgang_a_smu: 2, 1
    {42452, 33, 8, RW, "00 00 00 40 00 00 80 3F"},  // s42452_32_stromausgang_c_smu: 2, 1
    {42272, 33, 2, RW, "15 00"},  // p42272_32_messwert_puls_d: 21
    {42192, 33, 1, RW, "29"},  // p42192_32_einheit_volumen_pro_puls: 41
    {42191, 33, 1, RW, "3D"},  // p42191_32_einheitxmasse_pro_puls: 61
    {42431, 33, 5, RW, "6F 12 83 3A 29"},  // s42431_32_puls_d_pulswertigkeit_volumen: 0.001, 41
    {42432, 33, 5, RW, "00 00 80 3F 3D"},  // s42432_32_puls_d_pulswertigkeit_masse: 1, 61
    {33175, 33, 1, RW, "01"},  // p33175_32_leitfaehigkeit_la_ein: 1
    {33179, 33, 1, RW, ""},  // p33179_32_rauschmessung_ein
    {33178, 33, 1, RW, ""},  // p33178_32_la_fsvumsch_ein
    {33018, 33, 1, RW, "02"},  // p33018_32_auswahl_nennweiteneingabe: 2
    {33017, 33, 4, RW, "CD CC 4C 3E"},  // p33017_32_nennweite: 0.2
    {33019, 33, 2, RW, "D0 07"},  // p33019_32_nennweite_tabelleneingabe: 2000
    {33139, 33, 1, RW, ""},  // p33139_32_auswahl_gk
    {33129, 33, 4, RW, "00 00 A0 40"},  // p33129_32_geberkonstante: 5
    {33130, 33, 4, RW, "00 00 20 41"},  // p33130_32_geberkonstantel: 10
    {33132, 33, 4, RW, "00 00 70 42"},  // p33132_32_spulenwiderstand: 60
    {42402, 33, 5, RW, "00 00 7A 44 60"},  // s42402_32_dichte: 1000, 96
    {42486, 33, 5, RW, "0A D7 23 3D 43"},  // s42486_32_vorgabe_leitfaehigkeit: 0.04, 67
    {33127, 33, 1, RW, ""},  // p33127_32_auswahl_elektrodenanzahl
    {33097, 33, 1, RW, "07"},  // p33097_32_m_takt: 7
    {33098, 33, 1, RW, ""},  // p33098_32_einschwingzeit
    {33150, 33, 4, RW, "0A D7 A3 3C"},  // p33150_32_einschwingzeitwert: 0.02
    {33096, 33, 1, RW, "01"},  // p33096_32_netzfrequenz: 1
    {42403, 33, 9, RW, "00 00 40 C1 00 00 40 41 15"},  // s42403_32_begrenzung: -12, 12, 21
    {33137, 33, 1, RW, ""},  // p33137_32_polaritaet
    {33162, 33, 4, RW, ""},  // p33162_32_zeitkonstante
    {33169, 33, 1, RW, ""},  // p33169_32_stoerimpulsfilter
    {33165, 33, 4, RW, "CD CC 4C 3E"},  // p33165_32_stoerimpulsdauer: 0.2
    {42404, 33, 5, RW, "CD CC 4C 3D 15"},  // s42404_32_pulsbegrenzung: 0.05, 21
    {33170, 33, 1, RW, ""},  // p33170_32_rauschunterdrueckung
    {42405, 33, 5, RW, "CD CC CC 3D 15"},  // s42405_32_rauschpegel: 0.1, 21
    {33173, 33, 4, RW, "00 00 00 40"},  // p33173_32_rauschminfaktor: 2
    {42406, 33, 9, RW, "00 00 00 00 00 00 00 00 15"},  // s42406_32_smu: 0, 0, 21
    {43120, 33, 5, RW, "A6 9B C4 3B 43"},  // s43120_32_grenzwert_leerlauf: 0.006, 67
    {33177, 33, 1, RW, ""},  // p33177_32_la_3e_ein
    {43121, 33, 5, RW, "A6 9B C4 3B 43"},  // s43121_32_grenzwert_vollrohr: 0.006, 67
    {33141, 33, 1, RW, ""},  // p33141_32_lintest_ein
    {33142, 33, 1, RW, ""},  // p33142_32_eichsadw_ein
    {33143, 33, 1, RW, ""},  // p33143_32_ieichfsv_ein
    {33192, 33, 4, RW, "CD CC CC 3D"},  // p33192_32_la_fsumsch_grenzwert: 0.1
    {43122, 33, 5, RW, "CD CC CC 3D 15"},  // s43122_32_grenzwert_rauschen: 0.1, 21
    {33144, 33, 1, RW, ""},  // p33144_32_einschwingueberwachung_ein
    {33028, 33, 1, RW, "19"},  // p33028_32_sendebuffer_6_wert: 25
    {33110, 33, 1, RW, "36"},  // p33110_32_auskleidung: 54
    {33111, 33, 1, RW, "34"},  // p33111_32_elektrodenmaterial: 52
    {32515, 33, 16, RO, "t: "},  // p32515_32_seriennummer_sensor
    {42400, 33, 8, RW, "6F 12 83 3B 0A D7 A3 3C"},  // s42400_32_0x100x_strom_a: 0.004, 0.02
    {42466, 33, 8, RW, "6F 12 83 3B 0A D7 A3 3C"},  // s42466_32_0x100x_strom_a_non_hart: 0.004, 0.02
    {42465, 33, 8, RW, "6F 12 83 3B 0A D7 A3 3C"},  // s42465_32_0x100x_strom_c_non_hart: 0.004, 0.02
    {42407, 33, 8, RW, "6C 09 79 3B 9E EF A7 3C"},  // s42407_32_uexbereich_strom_a: 0.0038, 0.0205
    {42467, 33, 8, RW, "6C 09 79 3B 9E EF A7 3C"},  // s42467_32_uexbereich_strom_a_non_hart: 0.0038, 0.0205
    {38033, 33, 4, RW, "C5 20 B0 3C"},  // p38033_32_stromausgang_a_fehlerstrom: 0.0215
    {38041, 33, 1, RW, "80"},  // p38041_32_stromausgang_a_fehlererkennung: 128
    {38016, 33, 1, RW, "03"},  // p38016_32_stromausgang_a_ctrl_vorzeichen: 3
    {42414, 33, 8, RW, "00 00 F0 C2 00 00 F0 42"},  // s42414_32_stromausgang_a_begrenzung: -120, 120
    {38017, 33, 1, RW, ""},  // p38017_32_stromausgang_a_ctrl_bu
    {42415, 33, 8, RW, "00 00 A0 41 00 00 80 3F"},  // s42415_32_stromausgang_a_bu: 20, 1
    {38103, 33, 1, RW, "01"},  // p38103_32_pulsausgang_a_ctrl_signalform: 1
    {38101, 33, 4, RW, "6F 12 83 3A"},  // p38101_32_pulsausgang_a_pulslaenge: 0.001
    {38108, 33, 4, RW, "00 00 C8 42"},  // p38108_32_frequenzausgang_a_100x_pulsrate: 100
    {38054, 33, 4, RW, ""},  // p38054_32_pulsausgang_a_zeitkonstante
    {38251, 33, 1, RW, ""},  // p38251_32_statusausgang_a_signal
    {38118, 33, 4, RW, "00 00 C8 42"},  // p38118_32_pulsausgang_a_max__pulsrate: 100
    {42273, 33, 2, RW, "15 00"},  // p42273_32_messwert_puls_a: 21
    {42455, 33, 5, RW, "6F 12 83 3A 29"},  // s42455_32_puls_a_pulswertigkeit_volumen: 0.001, 41
    {42456, 33, 5, RW, "00 00 80 3F 3D"},  // s42456_32_puls_a_pulswertigkeit_masse: 1, 61
    {42457, 33, 9, RW, "00 00 00 00 00 00 00 00 13"},  // s42457_32_puls_a_scheichmenge_volumen: 0, 0, 19
    {42458, 33, 9, RW, "00 00 00 00 00 00 00 00 49"},  // s42458_32_puls_a_schleichmenge_masse: 0, 0, 73
    {42499, 33, 1, RW, "03"},  // p42499_32_funktion_statusausgang_a: 3
    {42900, 33, 1, RW, "01"},  // p42900_32_stat_a_ausgang_b_keine_funktion: 1
    {42564, 33, 1, RW, "01"},  // p42564_32_status_a_strom_b_ctrl_: 1
    {42565, 33, 1, RW, "01"},  // p42565_32_status_a_pulsxfreq_b_ctrl_: 1
    {42903, 33, 1, RW, "01"},  // p42903_32_status_a_status_b_ctrl_: 1
    {42901, 33, 1, RW, "01"},  // p42901_32_stat_a_ausgang_c_keine_funktion: 1
    {42566, 33, 1, RW, "01"},  // p42566_32_status_a_strom_c_ctrl_: 1
    {42904, 33, 1, RW, "01"},  // p42904_32_status_a_status_c_ctrl_: 1
    {42902, 33, 1, RW, "01"},  // p42902_32_stat_a_ausgang_d_keine_funktion: 1
    {42567, 33, 1, RW, "01"},  // p42567_32_status_a_pulsxfreq_d_ctrl_: 1
    {42905, 33, 1, RW, "01"},  // p42905_32_status_a_status_d_ctrl_: 1
    // s42459_32_grenzwert_a_durchflussgeschwindi: 2.5, 0.025, 21
    {42459, 33, 9, RW, "00 00 20 40 CD CC CC 3C 15"},
    // s42460_32_grenzwert_a_volumendurchfluss: 0.1, 0.001, 19
    {42460, 33, 9, RW, "CD CC CC 3D 6F 12 83 3A 13"},
    {42461, 33, 9, RW, "00 00 C8 42 00 00 80 3F 49"},  // s42461_32_grenzwert_a_massedurchfluss: 100, 1, 73
    {42462, 33, 5, RW, "33 93 BA 43 20"},  // s42462_32_grenzwert_a_spulentemperatur: 373.15, 32
    {42463, 33, 9, RW, "0A D7 23 3D 0A D7 A3 3C 43"},  // s42463_32_grenzwert_a_leitfaehigkeit: 0.04, 0.02, 67
    {42964, 33, 9, RW, "00 00 80 3F 00 00 00 00 FB"},  // s42964_32_grenzwert_diagnose_a: 1, 0, 251
    {38252, 33, 1, RW, "01"},  // p38252_32_grenzwertschalter_a_signal: 1
    {43230, 33, 1, RW, "01"},  // p43230_32_ctrl_a_auswahl: 1
    {38851, 33, 1, RW, ""},  // p38851_32_steuereingang_a_modus
    {42464, 33, 8, RW, "6F 12 83 3B 0A D7 A3 3C"},  // s42464_32_0x100x_strom_b: 0.004, 0.02
    {42471, 33, 8, RW, "6C 09 79 3B 9E EF A7 3C"},  // s42471_32_uexbereich_strom_b: 0.0038, 0.0205
    {38733, 33, 4, RW, "C5 20 B0 3C"},  // p38733_32_stromausgang_b_fehlerstrom: 0.0215
    {38741, 33, 1, RW, "80"},  // p38741_32_stromausgang_b_fehlererkennung: 128
    {42113, 33, 2, RW, "14 00"},  // p42113_32_messwert_klemme_b: 20
    {42472, 33, 9, RW, "00 00 00 00 00 00 A0 40 15"},  // s42472_32_messbereich_b_durchflussgeschwin: 0, 5, 21
    // s42473_32_messbereich_b_volumendurchfluss: 0, 0.2, 19
    {42473, 33, 9, RW, "00 00 00 00 CD CC 4C 3E 13"},
    {42474, 33, 9, RW, "00 00 00 00 00 00 48 43 49"},  // s42474_32_messbereich_b_massedurchfluss: 0, 200, 73
    // s42475_32_messbereich_b_spulentemperatur: 273.15, 373.15, 32
    {42475, 33, 9, RW, "33 93 88 43 33 93 BA 43 20"},
    {42476, 33, 9, RW, "00 00 00 00 CD CC CC 3D 43"},  // s42476_32_messbereich_b_leitfaehigkeit: 0, 0.1, 67
    {42955, 33, 9, RW, "00 00 00 00 00 00 20 41 43"},  // s42955_32_messbereich_diagnose_b: 0, 10, 67
    {38716, 33, 1, RW, "03"},  // p38716_32_stromausgang_b_ctrl_vorzeichen: 3
    {42478, 33, 8, RW, "00 00 F0 C2 00 00 F0 42"},  // s42478_32_stromausgang_b_begrenzung: -120, 120
    {42477, 33, 8, RW, "00 00 00 40 00 00 80 3F"},  // s42477_32_stromausgang_b_smu: 2, 1
    {38704, 33, 4, RW, "00 00 40 40"},  // p38704_32_stromausgang_b_zeitkonstante: 3
    {38717, 33, 1, RW, ""},  // p38717_32_stromausgang_b_ctrl_bu
    {42479, 33, 8, RW, "00 00 A0 41 00 00 80 3F"},  // s42479_32_stromausgang_b_bu: 20, 1
    {38823, 33, 1, RW, ""},  // p38823_32_puls_b_phasenverschiebung
    {38803, 33, 1, RW, "01"},  // p38803_32_pulsausgang_b_ctrl_signalform: 1
    {38801, 33, 4, RW, "6F 12 83 3A"},  // p38801_32_pulsausgang_b_pulslaenge: 0.001
    {38808, 33, 4, RW, "00 00 C8 42"},  // p38808_32_frequenzausgang_b_100x_pulsrate: 100
    {38754, 33, 4, RW, ""},  // p38754_32_pulsausgang_b_zeitkonstante
    {38301, 33, 1, RW, ""},  // p38301_32_statusausgang_b_signal
    {38818, 33, 4, RW, "00 00 C8 42"},  // p38818_32_pulsausgang_b_max__pulsrate: 100
    {42397, 33, 2, RW, "15 00"},  // p42397_32_messwert_puls_b: 21
    {42480, 33, 5, RW, "6F 12 83 3A 29"},  // s42480_32_puls_a_pulswertigkeit_volumen: 0.001, 41
    {42481, 33, 5, RW, "00 00 80 3F 3D"},  // s42481_32_puls_b_pulswertigkeit_masse: 1, 61
    {42482, 33, 9, RW, "00 00 00 00 00 00 00 00 13"},  // s42482_32_puls_b_scheichmenge_volumen: 0, 0, 19
    {42483, 33, 9, RW, "00 00 00 00 00 00 00 00 49"},  // s42483_32_puls_b_schleichmenge_masse: 0, 0, 73
    {42500, 33, 1, RW, "09"},  // p42500_32_funktion_statusausgang_b: 9
    {42578, 33, 1, RW, "01"},  // p42578_32_stat_b_ausgang_a_keine_funktion: 1
    {42568, 33, 1, RW, "01"},  // p42568_32_status_b_strom_a_ctrl_: 1
    {42569, 33, 1, RW, "01"},  // p42569_32_status_b_pulsxfreq_a_ctrl_: 1
    {42577, 33, 1, RW, "01"},  // p42577_32_status_b_status_a_ctrl_: 1
    {42910, 33, 1, RW, "01"},  // p42910_32_stat_b_ausgang_c_keine_funktion: 1
    {42570, 33, 1, RW, "01"},  // p42570_32_status_b_strom_c_ctrl_: 1
    {42918, 33, 1, RW, "01"},  // p42918_32_status_b_status_c_ctrl_: 1
    {42912, 33, 1, RW, "01"},  // p42912_32_stat_b_ausgang_d_keine_funktion: 1
    {42571, 33, 1, RW, "01"},  // p42571_32_status_b_pulsxfreq_d_ctrl_: 1
    {42920, 33, 1, RW, "01"},  // p42920_32_status_b_status_d_ctrl_: 1
    // s42445_32_grenzwert_b_durchflussgeschwindi: 2.5, 0.025, 21
    {42445, 33, 9, RW, "00 00 20 40 CD CC CC 3C 15"},
    // s42446_32_grenzwert_b_volumendurchfluss: 0.1, 0.001, 19
    {42446, 33, 9, RW, "CD CC CC 3D 6F 12 83 3A 13"},
    {42447, 33, 9, RW, "00 00 C8 42 00 00 80 3F 49"},  // s42447_32_grenzwert_b_massedurchfluss: 100, 1, 73
    {42448, 33, 5, RW, "33 93 BA 43 20"},  // s42448_32_grenzwert_b_spulentemperatur: 373.15, 32
    {42449, 33, 9, RW, "0A D7 23 3D 0A D7 A3 3C 43"},  // s42449_32_grenzwert_b_leitfaehigkeit: 0.04, 0.02, 67
    {42967, 33, 9, RW, "00 00 80 3F 00 00 00 00 43"},  // s42967_32_grenzwert_diagnose_b: 1, 0, 67
    {38302, 33, 1, RW, "01"},  // p38302_32_grenzwertschalter_b_signal: 1
    {43200, 33, 1, RW, "01"},  // p43200_32_ctrl_b_auswahl: 1
    {38861, 33, 1, RW, ""},  // p38861_32_steuereingang_b_modus
    {42450, 33, 8, RW, "6F 12 83 3B 0A D7 A3 3C"},  // s42450_32_0x100x_strom_c: 0.004, 0.02
    {42451, 33, 8, RW, "6C 09 79 3B 9E EF A7 3C"},  // s42451_32_uexbereich_strom_c: 0.0038, 0.0205
    {42468, 33, 8, RW, "6C 09 79 3B 9E EF A7 3C"},  // s42468_32_uexbereich_strom_c_non_hart: 0.0038, 0.0205
    {38133, 33, 4, RW, "C5 20 B0 3C"},  // p38133_32_stromausgang_c_fehlerstrom: 0.0215
    {38141, 33, 1, RW, "80"},  // p38141_32_stromausgang_c_fehlererkennung: 128
    {38091, 33, 1, RW, "03"},  // p38091_32_stromausgang_c_ctrl_vorzeichen: 3
    {42453, 33, 8, RW, "00 00 F0 C2 00 00 F0 42"},  // s42453_32_stromausgang_c_begrenzung: -120, 120
    {38092, 33, 1, RW, ""},  // p38092_32_stromausgang_c_ctrl_bu
    {42454, 33, 8, RW, "00 00 A0 41 00 00 80 3F"},  // s42454_32_stromausgang_c_bu: 20, 1
    {42497, 33, 1, RW, "0B"},  // p42497_32_funktion_statusausgang_c: 11
    {42906, 33, 1, RW, "01"},  // p42906_32_stat_c_ausgang_a_keine_funktion: 1
    {42572, 33, 1, RW, "01"},  // p42572_32_status_c_strom_a_ctrl_: 1
    {42573, 33, 1, RW, "01"},  // p42573_32_status_c_pulsxfreq_a_ctrl_: 1
    {42914, 33, 1, RW, "01"},  // p42914_32_status_c_status_a_ctrl_: 1
    {42908, 33, 1, RW, "01"},  // p42908_32_stat_c_ausgang_b_keine_funktion: 1
    {42574, 33, 1, RW, "01"},  // p42574_32_status_c_strom_b_ctrl_: 1
    {42575, 33, 1, RW, "01"},  // p42575_32_status_c_pulsxfreq_b_ctrl_: 1
    {42916, 33, 1, RW, "01"},  // p42916_32_status_c_status_b_ctrl_: 1
    {42913, 33, 1, RW, "01"},  // p42913_32_stat_c_ausgang_d_keine_funktion: 1
    {42576, 33, 1, RW, "01"},  // p42576_32_status_c_pulsxfreq_d_ctrl_: 1
    {42921, 33, 1, RW, "01"},  // p42921_32_status_c_status_d_ctrl_: 1
    {38351, 33, 1, RW, ""},  // p38351_32_statusausgang_c_signal
    // s42440_32_grenzwert_c_durchflussgeschwindi: 2.5, 0.025, 21
    {42440, 33, 9, RW, "00 00 20 40 CD CC CC 3C 15"},
    // s42441_32_grenzwert_c_volumendurchfluss: 0.1, 0.001, 19
    {42441, 33, 9, RW, "CD CC CC 3D 6F 12 83 3A 13"},
    {42442, 33, 9, RW, "00 00 C8 42 00 00 80 3F 49"},  // s42442_32_grenzwert_c_massedurchfluss: 100, 1, 73
    {42443, 33, 5, RW, "33 93 BA 43 20"},  // s42443_32_grenzwert_c_spulentemperatur: 373.15, 32
    {42444, 33, 9, RW, "0A D7 23 3D 0A D7 A3 3C 43"},  // s42444_32_grenzwert_c_leitfaehigkeit: 0.04, 0.02, 67
    {42970, 33, 9, RW, "00 00 80 3F 00 00 00 00 43"},  // s42970_32_grenzwert_diagnose_c: 1, 0, 67
    {39042, 33, 4, RW, ""},  // p39042_32_statusausgang_c__zeitkonstante
    {38352, 33, 1, RW, "01"},  // p38352_32_grenzwertschalter_c_signal: 1
    {38828, 33, 1, RW, "01"},  // p38828_32_pulsausgang_d_ctrl_signalform: 1
    {38826, 33, 4, RW, "6F 12 83 3A"},  // p38826_32_pulsausgang_d_pulslaenge: 0.001
    {38829, 33, 1, RW, ""},  // p38829_32_pulsausgang_d_ctrl_synchronisati
    {38833, 33, 4, RW, "00 00 C8 42"},  // p38833_32_frequenzausgang_d_100x_pulsrate: 100
    {38845, 33, 4, RW, "00 00 C8 42"},  // p38845_32_frequ_d_100x_pulsrate_phasenvers: 100
    {42133, 33, 2, RW, "15 00"},  // p42133_32_messwert_klemme_d: 21
    {42424, 33, 9, RW, "00 00 00 00 00 00 A0 40 15"},  // s42424_32_messbereich_d_durchflussgeschwin: 0, 5, 21
    // s42425_32_messbereich_d_volumendurchfluss: 0, 0.15, 19
    {42425, 33, 9, RW, "00 00 00 00 9A 99 19 3E 13"},
    {42426, 33, 9, RW, "00 00 00 00 00 00 48 43 49"},  // s42426_32_messbereich_d_massedurchfluss: 0, 200, 73
    // s42427_32_messbereich_d_spulentemperatur: 273.15, 373.15, 32
    {42427, 33, 9, RW, "33 93 88 43 33 93 BA 43 20"},
    {42428, 33, 9, RW, "00 00 00 00 CD CC CC 3D 43"},  // s42428_32_messbereich_d_leitfaehigkeit: 0, 0.1, 67
    {42961, 33, 9, RW, "00 00 00 00 00 00 20 41 43"},  // s42961_32_messbereich_diagnose_d: 0, 10, 67
    {38791, 33, 1, RW, "03"},  // p38791_32_pulsausgang_d_ctrl_vorzeichen: 3
    {42429, 33, 8, RW, "00 00 F0 C2 00 00 F0 42"},  // s42429_32_puls_d_begrenzung: -120, 120
    {42430, 33, 8, RW, "00 00 00 40 00 00 80 3F"},  // s42430_32_puls_d_smu: 2, 1
    {38779, 33, 4, RW, ""},  // p38779_32_pulsausgang_d_zeitkonstante
    {38830, 33, 1, RW, ""},  // p38830_32_pulsausgang_d_ausgang
    {38843, 33, 4, RW, "00 00 C8 42"},  // p38843_32_pulsausgang_d_max__pulsrate: 100
    {38844, 33, 4, RW, "00 00 C8 42"},  // p38844_32_puls_d_max__pulsrate_phasenversc: 100
};
// clang-format on

}  // namespace

std::span<const SimObjectDef> SimParameterObjects1()
{
    return kObjects;
}

}  // namespace frame
