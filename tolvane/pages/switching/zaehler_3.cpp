/*
 * Ties a CounterPage to internal counter A through a table of parameter tags and a few layout
 * numbers, leaving the behaviour to the base. The table is read by position, with nine settings
 * followed by seven commands and set values. Keep the order in step with CounterTags, since the
 * strings carry nothing the compiler could check against a member.
 */
#include "tolvane/pages/switching/zaehler_3.h"

namespace tolvane {

namespace {

// Settings of internal counter A, commands and set values of internal counter A.
constexpr CounterTags kTags = {
    "p38202_32_zaehler_a_steuerung/p38202_32_zaehler_a_steuerung",
    "p42154_32_messwert_zaehler_a/p42154_32_messwert_zaehler_a",
    "s43340_32_zaehler_a_smu_volumendurchfl/p43341_32_zaehler_a_smu_wert_volumendurchfl",
    "s43340_32_zaehler_a_smu_volumendurchfl/p43342_32_zaehler_a_smu_hysterese_volumendu",
    "s43343_32_zaehler_a_smu_massedfl/p43344_32_zaehler_a_smu_wert_massedfl",
    "s43343_32_zaehler_a_smu_massedfl/p43345_32_zaehler_a_smu_hysteres_massedfl",
    "p38154_32_zaehler_a_zeitkonstante/p38154_32_zaehler_a_zeitkonstante",
    "s43347_32_zaehler_a_vorwahlwert_volumen_ein/p43346_32_zaehler_a_vorwahlwert_volumen",
    "s43349_32_zaehler_a_vorwahlwert_masse_einhe/p43348_32_zaehler_a_vorwahlwert_masse",
    "p6146_28_Zaehler_A/",
    "p6146_28_Set_Zaehler_A_volume/",
    "p6146_28_Set_Zaehler_A_mass/",
    "s42814_32_setzwert_zaehler_a_vol_x_einh/p42812_32_setzwert_zaehler_a_volumen",
    "s42815_32_setzwert_zaehler_a_masse_x_einh/p42813_32_setzwert_zaehler_a_masse",
    "p6195_28_Stop_Zaehler_A/",
    "p6194_28_Start_Zaehler_A/",
};

}  // namespace

// The page number and the counter letter differ: page 3 drives counter A, so take the letter from
// the tags.
zaehler_3::zaehler_3() : CounterPage("zaehler_3", kTags, {-40, {3840, 7440, 2655, 495}})
{
    Move(0, 0, 9870, 8700);
}

std::shared_ptr<zaehler_3> zaehler_3::Make()
{
    return std::make_shared<zaehler_3>();
}

}  // namespace tolvane
