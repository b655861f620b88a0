/*
 * Supplies CounterPage with the tags and layout of internal counter D; what the page does with
 * them lies in the base. The first nine strings are settings and the last seven are commands and
 * set values, assigned purely by their order. An insertion or swap therefore shifts tags to other
 * members without an error from the compiler.
 */
#include "tolvane/pages/switching/zaehler_2.h"

namespace tolvane {

namespace {

// Settings of internal counter D, commands and set values of internal counter D.
constexpr CounterTags kTags = {
    "p39027_32_zaehler_d_steuerung/p39027_32_zaehler_d_steuerung",
    "p42153_32_messwert_zaehler_d/p42153_32_messwert_zaehler_d",
    "s43320_32_zaehler_d_smu_volumendurchfl/p43321_32_zaehler_d_smu_wert_volumendurchfl",
    "s43320_32_zaehler_d_smu_volumendurchfl/p43322_32_zaehler_d_smu_hysterese_volumendu",
    "s43323_32_zaehler_d_smu_massedfl/p43324_32_zaehler_d_smu_wert_massedfl",
    "s43323_32_zaehler_d_smu_massedfl/p43325_32_zaehler_d_smu_hysteres_massedfl",
    "p38979_32_zaehler_d_zeitkonstante/p38979_32_zaehler_d_zeitkonstante",
    "s43327_32_zaehler_d_vorwahlwert_volumen_ein/p43326_32_zaehler_d_vorwahlwert_volumen",
    "s43329_32_zaehler_d_vorwahlwert_masse_einhe/p43328_32_zaehler_d_vorwahlwert_masse",
    "p10498_28_Zaehler_D/",
    "p10498_28_Set_Zaehler_D_volume/",
    "p10498_28_Set_Zaehler_D_mass/",
    "s42782_32_setzwert_zaehler_d_vol_x_einh/p42780_32_setzwert_zaehler_d_volumen",
    "s42783_32_setzwert_zaehler_d_masse_x_einh/p42781_32_setzwert_zaehler_d_masse",
    "p10547_28_Stop_Zaehler_D/",
    "p10546_28_Start_Zaehler_D/",
};

}  // namespace

// Both settings and commands name counter D here, so the page works on a single counter
// throughout.
zaehler_2::zaehler_2() : CounterPage("zaehler_2", kTags, {-40, {3960, 7320, 2295, 495}})
{
    Move(0, 0, 9870, 8700);
}

std::shared_ptr<zaehler_2> zaehler_2::Make()
{
    return std::make_shared<zaehler_2>();
}

}  // namespace tolvane
