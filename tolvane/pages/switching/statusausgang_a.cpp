/*
 * Lays out the status output A page as list rows and passes them to OutputPage. Besides the mode
 * and the signal inversion, the rows are ten alternatives for one mirrored setting, one for each
 * use of terminals B, C and D. PageForm places them all and PageSetup names the ten again as a
 * single group, so that they can be brought to one place. A new alternative has to be entered in
 * both, with the same tag.
 */
#include "tolvane/pages/switching/statusausgang_a.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
// Every row here is a list, so there is no counterpart for typed text as on the limit switch
// pages.
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the alternatives of the mirrored row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a", "MODE", kList, 0,
     0, -45},
    {0, 720, kLeft, "p42900_32_stat_a_ausgang_b_keine_funktion/p42900_32_stat_a_ausgang_b_keine_funktion",
     "OUT B -  OFF", kList, 0, 0, -45},
    {1, 840, kLeft, "p42564_32_status_a_strom_b_ctrl_/p42564_32_status_a_strom_b_ctrl_", "OUT B - CURR",
     kList, 0, 0, -45},
    {3, 960, kLeft, "p42565_32_status_a_pulsxfreq_b_ctrl_/p42565_32_status_a_pulsxfreq_b_ctrl_",
     "OUT B - FREQ/PULS", kList, 0, 0, -45},
    {4, 1080, kLeft, "p42903_32_status_a_status_b_ctrl_/p42903_32_status_a_status_b_ctrl_", "OUT B - STAT",
     kList, 0, 0, -45},
    {9, 1200, kLeft, "p42901_32_stat_a_ausgang_c_keine_funktion/p42901_32_stat_a_ausgang_c_keine_funktion",
     "OUT C -  OFF", kList, 0, 0, -45},
    {5, 1320, kLeft, "p42566_32_status_a_strom_c_ctrl_/p42566_32_status_a_strom_c_ctrl_", "OUT C - CURR",
     kList, 0, 0, -45},
    {10, 1440, kLeft, "p42904_32_status_a_status_c_ctrl_/p42904_32_status_a_status_c_ctrl_", "OUT C - STAT",
     kList, 0, 0, -45},
    {7, 1440, kLeft, "p38251_32_statusausgang_a_signal/p38251_32_statusausgang_a_signal", "INVERT SIGNAL",
     kList, 0, 0, -45},
    {11, 1560, kLeft, "p42902_32_stat_a_ausgang_d_keine_funktion/p42902_32_stat_a_ausgang_d_keine_funktion",
     "OUT D -  OFF", kList, 0, 0, -45},
    {6, 1680, kLeft, "p42567_32_status_a_pulsxfreq_d_ctrl_/p42567_32_status_a_pulsxfreq_d_ctrl_",
     "OUT D - FREQ/PULS", kList, 0, 0, -45},
    {12, 1800, kLeft, "p42905_32_status_a_status_d_ctrl_/p42905_32_status_a_status_d_ctrl_", "OUT D - STAT",
     kList, 0, 0, -45},
};

// The first call builds the table and later ones return it, so the reference handed to the base
// class remains valid for as long as the program runs.
const platform::FormTable& PageForm()
{
    // The empty label list goes with the nullopt in PageSetup: with no ± on the page there is
    // nothing for a display rule to steer. The read/write control ends at 3840 + 2295 = 6135, left
    // of the help panel.
    static const platform::FormTable form =
        OutputRows::Form(kRows, {}, SwitchingPlaces({3840, 7200, 2295, 495}));
    return form;
}

// One alternative per use of each other terminal; the rules keep at most one of them valid.
OutputPageSetup PageSetup()
{
    // B has four entries (off, current, frequency/pulse, status), C has no frequency/pulse and D
    // no current, which makes 4 + 3 + 3 = 10. In kRows they run from 720 to 720 + 9 * 120 = 1800.
    // The inversion row at 1440 falls among them but is no alternative, so it stays out of the
    // group.
    return {oabim_Digital_Status_Out_a_H,
            {{"p42900_32_stat_a_ausgang_b_keine_funktion/p42900_32_stat_a_ausgang_b_keine_funktion",
              "p42564_32_status_a_strom_b_ctrl_/p42564_32_status_a_strom_b_ctrl_",
              "p42565_32_status_a_pulsxfreq_b_ctrl_/p42565_32_status_a_pulsxfreq_b_ctrl_",
              "p42903_32_status_a_status_b_ctrl_/p42903_32_status_a_status_b_ctrl_",
              "p42901_32_stat_a_ausgang_c_keine_funktion/p42901_32_stat_a_ausgang_c_keine_funktion",
              "p42566_32_status_a_strom_c_ctrl_/p42566_32_status_a_strom_c_ctrl_",
              "p42904_32_status_a_status_c_ctrl_/p42904_32_status_a_status_c_ctrl_",
              "p42902_32_stat_a_ausgang_d_keine_funktion/p42902_32_stat_a_ausgang_d_keine_funktion",
              "p42567_32_status_a_pulsxfreq_d_ctrl_/p42567_32_status_a_pulsxfreq_d_ctrl_",
              "p42905_32_status_a_status_d_ctrl_/p42905_32_status_a_status_d_ctrl_"}},
            std::nullopt};
}

}  // namespace

statusausgang_a::statusausgang_a() : OutputPage("statusausgang_a", PageForm(), PageSetup())
{
    // With 9915 the page is 45 twips wider than the limit switch pages; the bars end at 9735,
    // leaving 180 on the right.
    Move(0, 0, 9915, 8700);
}

// Needs the constructor to be public, since make_shared calls it from outside the class.
std::shared_ptr<statusausgang_a> statusausgang_a::Make()
{
    return std::make_shared<statusausgang_a>();
}

}  // namespace tolvane
