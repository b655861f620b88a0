/*
 * Describes the page of limit switch A as data and hands it to OutputPage. PageForm turns kRows,
 * the shared ± label and the limit switch places into a form table; PageSetup names the object,
 * the rows that stand in for one another and the measurand that steers the ±. The constructor
 * passes both results up and then sizes the page. The tags are what ties kRows to PageSetup, so a
 * tag changed in one has to be changed in the other.
 */
#include "tolvane/pages/switching/grenzwertschalter_a.h"

#include "tolvane/pages/switching/LimitSwitchDisplay.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
// The two rows ending in -10 have to spell this type out, because the values are filled in by
// position and the type cannot be skipped.
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; one threshold row per measurand, 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a", "MEASUREMENT", kList, 0},
    {9, 720, kLeft, "s42459_32_grenzwert_a_durchflussgeschwindi/p43024_32_schwelle_geschwindigkeit_a",
     "THRESHOLD"},
    {10, 720, kRight, "s42459_32_grenzwert_a_durchflussgeschwindi/p43029_32_hysterese_geschwindigkeit_a",
     " 100%"},
    {0, 840, kLeft, "s42460_32_grenzwert_a_volumendurchfluss/p43025_32_schwelle_volumendurchf_a",
     "THRESHOLD"},
    {1, 840, kRight, "s42460_32_grenzwert_a_volumendurchfluss/p43030_32_hysterese_volumendurchf_a", " 100%"},
    {3, 960, kLeft, "s42461_32_grenzwert_a_massedurchfluss/p43026_32_schwelle_massedurchf_a", "THRESHOLD"},
    {4, 960, kRight, "s42461_32_grenzwert_a_massedurchfluss/p43031_32_hysterese_massedurchf_a", " 100%"},
    {5, 1080, kLeft, "s42462_32_grenzwert_a_spulentemperatur/p43027_32_schwelle_spulentemperatur_a",
     "THRESHOLD", kText, -10},
    {7, 1200, kLeft, "s42463_32_grenzwert_a_leitfaehigkeit/p43028_32_schwelle_leitfaehigkeit_a", "THRESHOLD"},
    {8, 1200, kRight, "s42463_32_grenzwert_a_leitfaehigkeit/p43033_32_hysterese_leitfaehigkeit_a", " 100%"},
    {13, 1320, kLeft, "s42964_32_grenzwert_diagnose_a/p42962_32_schwelle_diagnose_a", "THRESHOLD"},
    {6, 1320, kRight, "s42964_32_grenzwert_diagnose_a/p42963_32_hysterese_diagnose_a", " 100%"},
    {11, 1440, kLeft, "p38016_32_stromausgang_a_ctrl_vorzeichen/p38016_32_stromausgang_a_ctrl_vorzeichen",
     "POLARITY", kList, 0},
    {22, 1800, kLeft, "p38054_32_pulsausgang_a_zeitkonstante/p38054_32_pulsausgang_a_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {12, 2160, kLeft, "p38252_32_grenzwertschalter_a_signal/p38252_32_grenzwertschalter_a_signal",
     "INVERT SIGNAL", kList, 0},
};

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid and further pages of this class share it.
const platform::FormTable& PageForm()
{
    // The read/write control spans 3840 to 3840 + 2295 = 6135 and so ends left of the help panel,
    // which starts at 7080.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLimitSwitchLabels, LimitSwitchPlaces({3840, 7200, 2295, 495}));
    return form;
}

// The first group holds six thresholds, the second five hystereses, as coil temperature has none.
// Equal positions therefore do not always pair up: the fourth entries are coil temperature and
// conductivity.
OutputPageSetup PageSetup()
{
    // The tag given to LimitSwitchDisplay is that of the MEASUREMENT row: at 21 the ± is shown, at
    // 23 it is hidden.
    return {oabim_Digital_Status_Out_a_H,
            {{"s42459_32_grenzwert_a_durchflussgeschwindi/p43024_32_schwelle_geschwindigkeit_a",
              "s42460_32_grenzwert_a_volumendurchfluss/p43025_32_schwelle_volumendurchf_a",
              "s42461_32_grenzwert_a_massedurchfluss/p43026_32_schwelle_massedurchf_a",
              "s42462_32_grenzwert_a_spulentemperatur/p43027_32_schwelle_spulentemperatur_a",
              "s42463_32_grenzwert_a_leitfaehigkeit/p43028_32_schwelle_leitfaehigkeit_a",
              "s42964_32_grenzwert_diagnose_a/p42962_32_schwelle_diagnose_a"},
             {"s42459_32_grenzwert_a_durchflussgeschwindi/p43029_32_hysterese_geschwindigkeit_a",
              "s42460_32_grenzwert_a_volumendurchfluss/p43030_32_hysterese_volumendurchf_a",
              "s42461_32_grenzwert_a_massedurchfluss/p43031_32_hysterese_massedurchf_a",
              "s42463_32_grenzwert_a_leitfaehigkeit/p43033_32_hysterese_leitfaehigkeit_a",
              "s42964_32_grenzwert_diagnose_a/p42963_32_hysterese_diagnose_a"}},
            LimitSwitchDisplay("p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a")};
}

}  // namespace

grenzwertschalter_a::grenzwertschalter_a() : OutputPage("grenzwertschalter_a", PageForm(), PageSetup())
{
    // Leaves 135 twips beside the bars (120 + 9615 = 9735) and 525 below the taller band (6720 +
    // 1455 = 8175).
    Move(0, 0, 9870, 8700);
}

// make_shared constructs the page from outside the class, so the constructor has to stay public.
std::shared_ptr<grenzwertschalter_a> grenzwertschalter_a::Make()
{
    return std::make_shared<grenzwertschalter_a>();
}

}  // namespace tolvane
