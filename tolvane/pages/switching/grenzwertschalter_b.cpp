/*
 * Supplies the rows, places and setup of the limit switch B page to OutputPage. The row table
 * becomes a form once, while the setup is made anew for each page; both go up through the
 * constructor, which then sets the page size. Within a tag, the part before the slash groups
 * parameters: threshold p43012 and hysteresis p43017 both stand under s42445, whereas a parameter
 * on its own, such as p42113, repeats its name on both sides. Polarity and time constant use tags
 * named after the current and pulse outputs of B.
 */
#include "tolvane/pages/switching/grenzwertschalter_b.h"

#include "tolvane/pages/switching/LimitSwitchDisplay.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
// Used for the measurand, the polarity and the signal inversion, which are picked from a list
// rather than typed in.
constexpr OutputRowType kList = OutputRowType::List;

// In form order; one threshold row per measurand, 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b", "MEASUREMENT", kList, 0},
    {9, 720, kLeft, "s42445_32_grenzwert_b_durchflussgeschwindi/p43012_32_schwelle_geschwindigkeit_b",
     "THRESHOLD"},
    {10, 720, kRight, "s42445_32_grenzwert_b_durchflussgeschwindi/p43017_32_hysterese_geschwindigkeit_b",
     " 100%"},
    {0, 840, kLeft, "s42446_32_grenzwert_b_volumendurchfluss/p43013_32_schwelle_volumendurchf_b",
     "THRESHOLD"},
    {1, 840, kRight, "s42446_32_grenzwert_b_volumendurchfluss/p43018_32_hysterese_volumendurchf_b", " 100%"},
    {3, 960, kLeft, "s42447_32_grenzwert_b_massedurchfluss/p43014_32_schwelle_massedurchf_b", "THRESHOLD"},
    {4, 960, kRight, "s42447_32_grenzwert_b_massedurchfluss/p43019_32_hysterese_massedurchf_b", " 100%"},
    {5, 1080, kLeft, "s42448_32_grenzwert_b_spulentemperatur/p43015_32_schwelle_spulentemperatur_b",
     "THRESHOLD", kText, -10},
    {7, 1200, kLeft, "s42449_32_grenzwert_b_leitfaehigkeit/p43016_32_schwelle_leitfaehigkeit_b", "THRESHOLD"},
    {8, 1200, kRight, "s42449_32_grenzwert_b_leitfaehigkeit/p43021_32_hysterese_leitfaehigkeit_b", " 100%"},
    {13, 1320, kLeft, "s42967_32_grenzwert_diagnose_b/p42965_32_schwelle_diagnose_b", "THRESHOLD"},
    {6, 1320, kRight, "s42967_32_grenzwert_diagnose_b/p42966_32_hysterese_diagnose_b", " 100%"},
    {11, 1440, kLeft, "p38716_32_stromausgang_b_ctrl_vorzeichen/p38716_32_stromausgang_b_ctrl_vorzeichen",
     "POLARITY", kList, 0},
    {22, 1800, kLeft, "p38754_32_pulsausgang_b_zeitkonstante/p38754_32_pulsausgang_b_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {12, 2160, kLeft, "p38302_32_grenzwertschalter_b_signal/p38302_32_grenzwertschalter_b_signal",
     "INVERT SIGNAL", kList, 0},
};

// Being a function-local static, the table outlives the pages that refer to it; a plain local
// would leave the base class with a dangling reference.
const platform::FormTable& PageForm()
{
    // The read/write control ends at 3600 + 2175 = 5775, clear of the help panel at 7080.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLimitSwitchLabels, LimitSwitchPlaces({3600, 7200, 2175, 495}));
    return form;
}

// Thresholds and hystereses form separate groups, since one of each can be in use at the same
// time. Within a group the entries are alternatives, one per measurand; coil temperature (p43015)
// appears among the thresholds alone.
OutputPageSetup PageSetup()
{
    // The object handle is the one the status output B page uses too. The ± follows p42113, the
    // first row: 22 shows it, 23 or an unlisted value hides it.
    return {oabim_Digital_Status_Out_b_H,
            {{"s42445_32_grenzwert_b_durchflussgeschwindi/p43012_32_schwelle_geschwindigkeit_b",
              "s42446_32_grenzwert_b_volumendurchfluss/p43013_32_schwelle_volumendurchf_b",
              "s42447_32_grenzwert_b_massedurchfluss/p43014_32_schwelle_massedurchf_b",
              "s42448_32_grenzwert_b_spulentemperatur/p43015_32_schwelle_spulentemperatur_b",
              "s42449_32_grenzwert_b_leitfaehigkeit/p43016_32_schwelle_leitfaehigkeit_b",
              "s42967_32_grenzwert_diagnose_b/p42965_32_schwelle_diagnose_b"},
             {"s42445_32_grenzwert_b_durchflussgeschwindi/p43017_32_hysterese_geschwindigkeit_b",
              "s42446_32_grenzwert_b_volumendurchfluss/p43018_32_hysterese_volumendurchf_b",
              "s42447_32_grenzwert_b_massedurchfluss/p43019_32_hysterese_massedurchf_b",
              "s42449_32_grenzwert_b_leitfaehigkeit/p43021_32_hysterese_leitfaehigkeit_b",
              "s42967_32_grenzwert_diagnose_b/p42966_32_hysterese_diagnose_b"}},
            LimitSwitchDisplay("p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b")};
}

}  // namespace

grenzwertschalter_b::grenzwertschalter_b() : OutputPage("grenzwertschalter_b", PageForm(), PageSetup())
{
    // The height of 8700 takes in the band that LimitSwitchPlaces makes 240 twips taller; it ends
    // at 6720 + 1455 = 8175.
    Move(0, 0, 9870, 8700);
}

// The page comes back under shared ownership and lives until its last holder lets go.
std::shared_ptr<grenzwertschalter_b> grenzwertschalter_b::Make()
{
    return std::make_shared<grenzwertschalter_b>();
}

}  // namespace tolvane
