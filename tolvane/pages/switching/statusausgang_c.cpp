/*
 * Defines the status output C page through a table of list rows, a form made from it and a setup
 * that groups the alternatives. It differs from the pages of outputs A and B in having eleven
 * alternatives, because both A and B can be tied to C as a frequency or pulse output. The
 * constructor gives form and setup to OutputPage before it sizes the page. Each alternative is
 * named twice, in kRows and in PageSetup, and the two spellings have to agree.
 */
#include "tolvane/pages/switching/statusausgang_c.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
// The type stands in every row because further values follow it, and they are assigned by
// position.
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the alternatives of the mirrored row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c", "MODE", kList, 0,
     0, -45},
    {0, 720, kLeft, "p42906_32_stat_c_ausgang_a_keine_funktion/p42906_32_stat_c_ausgang_a_keine_funktion",
     "OUT A - OFF", kList, 0, 0, -45},
    {1, 840, kLeft, "p42572_32_status_c_strom_a_ctrl_/p42572_32_status_c_strom_a_ctrl_", "OUT A - CURR",
     kList, 0, 0, -45},
    {3, 960, kLeft, "p42573_32_status_c_pulsxfreq_a_ctrl_/p42573_32_status_c_pulsxfreq_a_ctrl_",
     "OUT A - FREQ/PULS", kList, 0, 0, -45},
    {4, 1080, kLeft, "p42914_32_status_c_status_a_ctrl_/p42914_32_status_c_status_a_ctrl_", "OUT A - STAT",
     kList, 0, 0, -45},
    {10, 1200, kLeft, "p42908_32_stat_c_ausgang_b_keine_funktion/p42908_32_stat_c_ausgang_b_keine_funktion",
     "OUT B - OFF", kList, 0, 0, -45},
    {5, 1320, kLeft, "p42574_32_status_c_strom_b_ctrl_/p42574_32_status_c_strom_b_ctrl_", "OUT B - CURR",
     kList, 0, 0, -45},
    {9, 1440, kLeft, "p42575_32_status_c_pulsxfreq_b_ctrl_/p42575_32_status_c_pulsxfreq_b_ctrl_",
     "OUT B - FREQ/PULS", kList, 0, 0, -45},
    {7, 1440, kLeft, "p38351_32_statusausgang_c_signal/p38351_32_statusausgang_c_signal", "INVERT SIGNAL",
     kList, 0, 0, -45},
    {11, 1560, kLeft, "p42916_32_status_c_status_b_ctrl_/p42916_32_status_c_status_b_ctrl_", "OUT B - STAT",
     kList, 0, 0, -45},
    {12, 1680, kLeft, "p42913_32_stat_c_ausgang_d_keine_funktion/p42913_32_stat_c_ausgang_d_keine_funktion",
     "OUT D - OFF", kList, 0, 0, -45},
    {6, 1800, kLeft, "p42576_32_status_c_pulsxfreq_d_ctrl_/p42576_32_status_c_pulsxfreq_d_ctrl_",
     "OUT D - FREQ/PULS", kList, 0, 0, -45},
    {13, 1920, kLeft, "p42921_32_status_c_status_d_ctrl_/p42921_32_status_c_status_d_ctrl_", "OUT D - STAT",
     kList, 0, 0, -45},
};

// Makes the table once, on the first construction of a page, and returns the same one from then
// on; it must not become a plain local, as the base class receives a reference.
const platform::FormTable& PageForm()
{
    // The read/write control is 615 high here and ends exactly with the area: 7200 + 615 = 6840 +
    // 975 = 7815. A taller one would stick out below.
    static const platform::FormTable form =
        OutputRows::Form(kRows, {}, SwitchingPlaces({3240, 7200, 2775, 615}));
    return form;
}

// One alternative per use of each other terminal; the rules keep at most one of them valid.
OutputPageSetup PageSetup()
{
    // A and B have four entries each and D three, without current: 4 + 4 + 3 = 11. They run from
    // 720 to 720 + 10 * 120 = 1920 in kRows. The inversion row p38351 begins at 1440 like the
    // frequency/pulse alternative for B, yet it is a setting of its own and therefore not in the
    // group. The nullopt says that no label depends on a value.
    return {oabim_Digital_Status_Out_C_H,
            {{"p42906_32_stat_c_ausgang_a_keine_funktion/p42906_32_stat_c_ausgang_a_keine_funktion",
              "p42572_32_status_c_strom_a_ctrl_/p42572_32_status_c_strom_a_ctrl_",
              "p42573_32_status_c_pulsxfreq_a_ctrl_/p42573_32_status_c_pulsxfreq_a_ctrl_",
              "p42914_32_status_c_status_a_ctrl_/p42914_32_status_c_status_a_ctrl_",
              "p42908_32_stat_c_ausgang_b_keine_funktion/p42908_32_stat_c_ausgang_b_keine_funktion",
              "p42574_32_status_c_strom_b_ctrl_/p42574_32_status_c_strom_b_ctrl_",
              "p42575_32_status_c_pulsxfreq_b_ctrl_/p42575_32_status_c_pulsxfreq_b_ctrl_",
              "p42916_32_status_c_status_b_ctrl_/p42916_32_status_c_status_b_ctrl_",
              "p42913_32_stat_c_ausgang_d_keine_funktion/p42913_32_stat_c_ausgang_d_keine_funktion",
              "p42576_32_status_c_pulsxfreq_d_ctrl_/p42576_32_status_c_pulsxfreq_d_ctrl_",
              "p42921_32_status_c_status_d_ctrl_/p42921_32_status_c_status_d_ctrl_"}},
            std::nullopt};
}

}  // namespace

statusausgang_c::statusausgang_c() : OutputPage("statusausgang_c", PageForm(), PageSetup())
{
    // At 9870 this page is 45 twips narrower than those of status outputs A and B, which leaves
    // 9870 - 9735 = 135 beside the bars.
    Move(0, 0, 9870, 8700);
}

// Gives out a fresh page on each call; make_shared requires the constructor to stay public.
std::shared_ptr<statusausgang_c> statusausgang_c::Make()
{
    return std::make_shared<statusausgang_c>();
}

}  // namespace tolvane
