/*
 * Binds a CounterPage to internal counter C by supplying its parameter tags and layout numbers;
 * the page's behaviour comes from the base. The tags are matched by position: nine settings first,
 * then seven commands and set values, with stop before start. Two swapped strings would still
 * compile and tie a field to the wrong parameter.
 */
#include "tolvane/pages/switching/zaehler_1.h"

namespace tolvane {

namespace {

// Settings of internal counter C, commands and set values of internal counter C.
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
    "p10242_28_Zaehler_C/",
    "p10242_28_Set_Zaehler_C_volume/",
    "p10242_28_Set_Zaehler_C_mass/",
    "s42788_32_setzwert_zaehler_c_vol_x_einh/p42786_32_setzwert_zaehler_c_volumen",
    "s42789_32_setzwert_zaehler_c_masse_x_einh/p42787_32_setzwert_zaehler_c_masse",
    "p10291_28_Stop_Zaehler_C/",
    "p10290_28_Start_Zaehler_C/",
};

}  // namespace

// kTags is a namespace constant, so it is ready before a page is constructed and outlives it.
zaehler_1::zaehler_1() : CounterPage("zaehler_1", kTags, {-40, {3840, 7320, 2655, 495}})
{
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<zaehler_1> zaehler_1::Make()
{
    return std::make_shared<zaehler_1>();
}

}  // namespace tolvane
