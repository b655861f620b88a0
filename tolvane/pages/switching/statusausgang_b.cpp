/*
 * Provides OutputPage with the form and the setup of the status output B page. The mode comes
 * first, then the mirrored setting in ten versions, according to what terminals A, C and D are
 * used for, and the inversion of the signal. All versions have rows of their own in the form; the
 * single group in PageSetup marks them as taking each other's place. The rows and the group are
 * joined by tag alone, so both lists have to be kept in step.
 */
#include "tolvane/pages/switching/statusausgang_b.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
// Shared by all twelve rows, as mode, mirrored setting and inversion are each chosen from a list.
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the alternatives of the mirrored row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42500_32_funktion_statusausgang_b/p42500_32_funktion_statusausgang_b", "MODE", kList, 0,
     0, -45},
    {0, 720, kLeft, "p42578_32_stat_b_ausgang_a_keine_funktion/p42578_32_stat_b_ausgang_a_keine_funktion",
     "OUT A - OFF", kList, 0, 0, -45},
    {1, 840, kLeft, "p42568_32_status_b_strom_a_ctrl_/p42568_32_status_b_strom_a_ctrl_", "OUT A - CURR",
     kList, 0, 0, -45},
    {3, 960, kLeft, "p42569_32_status_b_pulsxfreq_a_ctrl_/p42569_32_status_b_pulsxfreq_a_ctrl_",
     "OUT A - FREQ/PULS", kList, 0, 0, -45},
    {4, 1080, kLeft, "p42577_32_status_b_status_a_ctrl_/p42577_32_status_b_status_a_ctrl_", "OUT A - STAT",
     kList, 0, 0, -45},
    {9, 1200, kLeft, "p42910_32_stat_b_ausgang_c_keine_funktion/p42910_32_stat_b_ausgang_c_keine_funktion",
     "OUT C - OFF", kList, 0, 0, -45},
    {5, 1320, kLeft, "p42570_32_status_b_strom_c_ctrl_/p42570_32_status_b_strom_c_ctrl_", "OUT C - CURR",
     kList, 0, 0, -45},
    {10, 1440, kLeft, "p42918_32_status_b_status_c_ctrl_/p42918_32_status_b_status_c_ctrl_", "OUT C - STAT",
     kList, 0, 0, -45},
    {7, 1440, kLeft, "p38301_32_statusausgang_b_signal/p38301_32_statusausgang_b_signal", "INVERT SIGNAL",
     kList, 0, 0, -45},
    {11, 1560, kLeft, "p42912_32_stat_b_ausgang_d_keine_funktion/p42912_32_stat_b_ausgang_d_keine_funktion",
     "OUT D - OFF", kList, 0, 0, -45},
    {6, 1680, kLeft, "p42571_32_status_b_pulsxfreq_d_ctrl_/p42571_32_status_b_pulsxfreq_d_ctrl_",
     "OUT D - FREQ/PULS", kList, 0, 0, -45},
    {12, 1800, kLeft, "p42920_32_status_b_status_d_ctrl_/p42920_32_status_b_status_d_ctrl_", "OUT D - STAT",
     kList, 0, 0, -45},
};

// Kept as a static because the constructor hands the table on by reference; pages made later use
// the same one.
const platform::FormTable& PageForm()
{
    // No label is passed, as the rows all stand in the left column and have no pair to separate.
    // The read/write control reaches 7200 + 495 = 7695, within the area that ends at 7815.
    static const platform::FormTable form =
        OutputRows::Form(kRows, {}, SwitchingPlaces({3600, 7200, 2175, 495}));
    return form;
}

// One alternative per use of each other terminal; the rules keep at most one of them valid.
OutputPageSetup PageSetup()
{
    // The handle is shared with the limit switch B page. Terminal A brings four alternatives, C
    // and D three each: C lacks frequency/pulse and D lacks current. The row p38301 starts at
    // 1440, the same height as the status alternative for C, but it applies beside the group and
    // must not be listed in it.
    return {oabim_Digital_Status_Out_b_H,
            {{"p42578_32_stat_b_ausgang_a_keine_funktion/p42578_32_stat_b_ausgang_a_keine_funktion",
              "p42568_32_status_b_strom_a_ctrl_/p42568_32_status_b_strom_a_ctrl_",
              "p42569_32_status_b_pulsxfreq_a_ctrl_/p42569_32_status_b_pulsxfreq_a_ctrl_",
              "p42577_32_status_b_status_a_ctrl_/p42577_32_status_b_status_a_ctrl_",
              "p42910_32_stat_b_ausgang_c_keine_funktion/p42910_32_stat_b_ausgang_c_keine_funktion",
              "p42570_32_status_b_strom_c_ctrl_/p42570_32_status_b_strom_c_ctrl_",
              "p42918_32_status_b_status_c_ctrl_/p42918_32_status_b_status_c_ctrl_",
              "p42912_32_stat_b_ausgang_d_keine_funktion/p42912_32_stat_b_ausgang_d_keine_funktion",
              "p42571_32_status_b_pulsxfreq_d_ctrl_/p42571_32_status_b_pulsxfreq_d_ctrl_",
              "p42920_32_status_b_status_d_ctrl_/p42920_32_status_b_status_d_ctrl_"}},
            std::nullopt};
}

}  // namespace

statusausgang_b::statusausgang_b() : OutputPage("statusausgang_b", PageForm(), PageSetup())
{
    // The band ends at 6720 + 1215 = 7935, so 765 twips remain below it.
    Move(0, 0, 9915, 8700);
}

// The caller shares ownership of the new page, which is destroyed with its last shared_ptr.
std::shared_ptr<statusausgang_b> statusausgang_b::Make()
{
    return std::make_shared<statusausgang_b>();
}

}  // namespace tolvane
