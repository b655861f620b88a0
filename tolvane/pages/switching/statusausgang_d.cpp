/*
 * Lays out the settings page for status output D and hands it to OutputPage. Control runs from
 * Make to the constructor, which passes the base a form built from kRows and a setup naming the
 * terminal's chain and the rows that are alternatives. The form is built on first use and kept, so
 * pages created later share it. The tags in kRows and in the setup are separate lists of the same
 * strings, so a renamed parameter has to be changed in both.
 */
#include "tolvane/pages/switching/statusausgang_d.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the alternatives of the mirrored row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d", "MODE", kList, 0,
     0, -45},
    {0, 720, kLeft, "p42907_32_stat_d_ausgang_a_keine_funktion/p42907_32_stat_d_ausgang_a_keine_funktion",
     "OUT A - OFF", kList, 0, 0, -45},
    {1, 840, kLeft, "p42700_32_status_d_strom_a_ctrl_/p42700_32_status_d_strom_a_ctrl_", "OUT A - CURR",
     kList, 0, 0, -45},
    {3, 960, kLeft, "p42701_32_status_d_pulsxfreq_a_ctrl_/p42701_32_status_d_pulsxfreq_a_ctrl_",
     "OUT A - FREQ/PULS", kList, 0, 0, -45},
    {4, 1080, kLeft, "p42915_32_status_d_status_a_ctrl_/p42915_32_status_d_status_a_ctrl_", "OUT A - STAT",
     kList, 0, 0, -45},
    {8, 1200, kLeft, "p42909_32_stat_d_ausgang_b_keine_funktion/p42909_32_stat_d_ausgang_b_keine_funktion",
     "OUT B - OFF", kList, 0, 0, -45},
    {5, 1320, kLeft, "p42702_32_status_d_strom_b_ctrl_/p42702_32_status_d_strom_b_ctrl_", "OUT B - CURR",
     kList, 0, 0, -45},
    {9, 1440, kLeft, "p42703_32_status_d_pulsxfreq_b_ctrl_/p42703_32_status_d_pulsxfreq_b_ctrl_",
     "OUT B - FREQ/PULSE", kList, 0, 0, -45},
    {7, 1440, kLeft, "p38830_32_pulsausgang_d_ausgang/p38830_32_pulsausgang_d_ausgang", "INVERT SIGNAL",
     kList, 0, 0, -45},
    {10, 1560, kLeft, "p42917_32_status_d_status_b_ctrl_/p42917_32_status_d_status_b_ctrl_", "OUT B - STAT",
     kList, 0, 0, -45},
    {11, 1680, kLeft, "p42911_32_stat_d_ausgang_c_keine_funktion/p42911_32_stat_d_ausgang_c_keine_funktion",
     "OUT C - OFF", kList, 0, 0, -45},
    {6, 1800, kLeft, "p42704_32_status_d_strom_c_ctrl_/p42704_32_status_d_strom_c_ctrl_", "OUT C - CURR",
     kList, 0, 0, -45},
    {12, 1920, kLeft, "p42919_32_status_d_status_c_ctrl_/p42919_32_status_d_status_c_ctrl_", "OUT C - STAT",
     kList, 0, 0, -45},
};

// The static local is built on the first call and returned by later ones, so the reference handed
// to the base constructor stays valid after that constructor ends.
const platform::FormTable& PageForm()
{
    static const platform::FormTable form =
        OutputRows::Form(kRows, {}, SwitchingPlaces({3480, 7200, 2535, 615}));
    return form;
}

// One alternative per use of each other terminal; the rules keep at most one of them valid.
OutputPageSetup PageSetup()
{
    // Eleven of the thirteen rows are listed as alternatives: four for output A, four for B and
    // three for C. MODE and INVERT SIGNAL are left out, as neither is tied to another terminal.
    return {oabim_Digital_Status_Out_d_H,
            {{"p42907_32_stat_d_ausgang_a_keine_funktion/p42907_32_stat_d_ausgang_a_keine_funktion",
              "p42700_32_status_d_strom_a_ctrl_/p42700_32_status_d_strom_a_ctrl_",
              "p42701_32_status_d_pulsxfreq_a_ctrl_/p42701_32_status_d_pulsxfreq_a_ctrl_",
              "p42915_32_status_d_status_a_ctrl_/p42915_32_status_d_status_a_ctrl_",
              "p42909_32_stat_d_ausgang_b_keine_funktion/p42909_32_stat_d_ausgang_b_keine_funktion",
              "p42702_32_status_d_strom_b_ctrl_/p42702_32_status_d_strom_b_ctrl_",
              "p42703_32_status_d_pulsxfreq_b_ctrl_/p42703_32_status_d_pulsxfreq_b_ctrl_",
              "p42917_32_status_d_status_b_ctrl_/p42917_32_status_d_status_b_ctrl_",
              "p42911_32_stat_d_ausgang_c_keine_funktion/p42911_32_stat_d_ausgang_c_keine_funktion",
              "p42704_32_status_d_strom_c_ctrl_/p42704_32_status_d_strom_c_ctrl_",
              "p42919_32_status_d_status_c_ctrl_/p42919_32_status_d_status_c_ctrl_"}},
            std::nullopt};
}

}  // namespace

statusausgang_d::statusausgang_d() : OutputPage("statusausgang_d", PageForm(), PageSetup())
{
    // The base constructor has finished by now, so the size is set on a page that already has its
    // form and setup.
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<statusausgang_d> statusausgang_d::Make()
{
    return std::make_shared<statusausgang_d>();
}

}  // namespace tolvane
