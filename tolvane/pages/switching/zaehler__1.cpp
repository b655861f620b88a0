/*
 * Sets up a CounterPage that mixes two counters: its nine settings belong to counter C, while its
 * seven commands and set values act on counter B. The base receives both groups in one table,
 * matched by position. The nine settings strings are the same as in zaehler_1.cpp, so a change to
 * counter C's tags touches both files.
 */
#include "tolvane/pages/switching/zaehler__1.h"

namespace tolvane {

namespace {

// Settings of internal counter C, commands and set values of internal counter B.
constexpr CounterTags kTags = {
    "p39002_32_zaehler_c_steuerung/p39002_32_zaehler_c_steuerung",
    "p42143_32_messwert_zaehler_c/p42143_32_messwert_zaehler_c",
    "s43300_32_zaehler_c_smu_volumendurchfl/p43301_32_zaehler_c_smu_wert_volumendurchfl",
    "s43300_32_zaehler_c_smu_volumendurchfl/p43302_32_zaehler_c_smu_hysterese_volumendu",
    "s43303_32_zaehler_c_smu_massedfl/p43304_32_zaehler_c_smu_wert_massedfl",
    "s43303_32_zaehler_c_smu_massedfl/p43305_32_zaehler_c_smu_hysteres_massedfl",
    "p38954_32_zaehler_c_zeitkonstante/p38954_32_zaehler_c_zeitkonstante",
    "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen",
    "s43309_32_zaehler_c_vorwahlwert_masse_einhe/p43308_32_zaehler_c_vorwahlwert_masse",
    "p6402_28_Zaehler_B/",
    "p6402_28_Set_Zaehler_B_volume/",
    "p6402_28_Set_Zaehler_B_mass/",
    "s42794_32_setzwert_zaehler_b_vol_x_einh/p42792_32_setzwert_zaehler_b_volumen",
    "s42795_32_setzwert_zaehler_b_masse_x_einh/p42793_32_setzwert_zaehler_b_masse",
    "p6451_28_Stop_Zaehler_B/",
    "p6450_28_Start_Zaehler_B/",
};

}  // namespace

// The first layout number is -45 here, against -40 on the other three counter pages, so the values
// can't be merged unchecked.
zaehler__1::zaehler__1() : CounterPage("zaehler__1", kTags, {-45, {3960, 7320, 2415, 375}})
{
    Move(0, 0, 9930, 8700);
}

std::shared_ptr<zaehler__1> zaehler__1::Make()
{
    return std::make_shared<zaehler__1>();
}

}  // namespace tolvane
