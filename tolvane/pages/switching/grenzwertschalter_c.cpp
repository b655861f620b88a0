/*
 * Sets up the limit switch C page for OutputPage from a constant row table. PageForm combines the
 * rows with the ± label and places common to the limit switches, and PageSetup repeats the
 * threshold and hysteresis tags to say which of them are alternatives. Neither function depends on
 * the other, so the order in which the constructor's arguments are evaluated does not matter. The
 * names in the unnamed namespace are private to this page, which lets the sibling pages use the
 * same ones.
 */
#include "tolvane/pages/switching/grenzwertschalter_c.h"

#include "tolvane/pages/switching/LimitSwitchDisplay.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
// Written out just where a row also gives the -10 behind it, at the coil temperature threshold and
// the time constant; the other threshold and hysteresis rows leave the type to its default.
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; one threshold row per measurand, 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42123_32_messwert_klemme_c/p42123_32_messwert_klemme_c", "MEASUREMENT", kList, 0},
    {9, 720, kLeft, "s42440_32_grenzwert_c_durchflussgeschwindi/p43000_32_schwelle_geschwindigkeit_c",
     "THRESHOLD"},
    {10, 720, kRight, "s42440_32_grenzwert_c_durchflussgeschwindi/p43005_32_hysterese_geschwindigkeit_c",
     " 100%"},
    {0, 840, kLeft, "s42441_32_grenzwert_c_volumendurchfluss/p43001_32_schwelle_volumendurchf_c",
     "THRESHOLD"},
    {1, 840, kRight, "s42441_32_grenzwert_c_volumendurchfluss/p43006_32_hysterese_volumendurchf_c", " 100%"},
    {3, 960, kLeft, "s42442_32_grenzwert_c_massedurchfluss/p43002_32_schwelle_massedurchf_c", "THRESHOLD"},
    {4, 960, kRight, "s42442_32_grenzwert_c_massedurchfluss/p43007_32_hysterese_massedurchf_c", " 100%"},
    {5, 1080, kLeft, "s42443_32_grenzwert_c_spulentemperatur/p43003_32_schwelle_spulentemperatur_c",
     "THRESHOLD", kText, -10},
    {7, 1200, kLeft, "s42444_32_grenzwert_c_leitfaehigkeit/p43004_32_schwelle_leitfaehigkeit_c", "THRESHOLD"},
    {8, 1200, kRight, "s42444_32_grenzwert_c_leitfaehigkeit/p43009_32_hysterese_leitfaehigkeit_c", " 100%"},
    {13, 1320, kLeft, "s42970_32_grenzwert_diagnose_c/p42968_32_schwelle_diagnose_c", "THRESHOLD"},
    {6, 1320, kRight, "s42970_32_grenzwert_diagnose_c/p42969_32_hysterese_diagnose_c", " 100%"},
    {11, 1440, kLeft, "p38091_32_stromausgang_c_ctrl_vorzeichen/p38091_32_stromausgang_c_ctrl_vorzeichen",
     "POLARITY", kList, 0},
    {22, 1800, kLeft, "p39042_32_statusausgang_c__zeitkonstante/p39042_32_statusausgang_c__zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {12, 2160, kLeft, "p38352_32_grenzwertschalter_c_signal/p38352_32_grenzwertschalter_c_signal",
     "INVERT SIGNAL", kList, 0},
};

// Later calls return the table made by the first, so a change to kRows reaches every page of this
// class.
const platform::FormTable& PageForm()
{
    // This read/write control is 615 high and ends at 7200 + 615 = 7815, still inside the taller
    // area, which reaches 6840 + 1215 = 8055.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLimitSwitchLabels, LimitSwitchPlaces({3240, 7200, 2775, 615}));
    return form;
}

// The tags have to match those in kRows character for character. Adding a measurand takes a
// threshold row and an entry in the first group, and, if it has a hysteresis, a row at the same
// height and an entry in the second.
OutputPageSetup PageSetup()
{
    // The handle is spelled with a capital C, unlike those of A, B and D. The last value ties the
    // ± to the MEASUREMENT row, so it is shown at 24 and hidden at 23.
    return {oabim_Digital_Status_Out_C_H,
            {{"s42440_32_grenzwert_c_durchflussgeschwindi/p43000_32_schwelle_geschwindigkeit_c",
              "s42441_32_grenzwert_c_volumendurchfluss/p43001_32_schwelle_volumendurchf_c",
              "s42442_32_grenzwert_c_massedurchfluss/p43002_32_schwelle_massedurchf_c",
              "s42443_32_grenzwert_c_spulentemperatur/p43003_32_schwelle_spulentemperatur_c",
              "s42444_32_grenzwert_c_leitfaehigkeit/p43004_32_schwelle_leitfaehigkeit_c",
              "s42970_32_grenzwert_diagnose_c/p42968_32_schwelle_diagnose_c"},
             {"s42440_32_grenzwert_c_durchflussgeschwindi/p43005_32_hysterese_geschwindigkeit_c",
              "s42441_32_grenzwert_c_volumendurchfluss/p43006_32_hysterese_volumendurchf_c",
              "s42442_32_grenzwert_c_massedurchfluss/p43007_32_hysterese_massedurchf_c",
              "s42444_32_grenzwert_c_leitfaehigkeit/p43009_32_hysterese_leitfaehigkeit_c",
              "s42970_32_grenzwert_diagnose_c/p42969_32_hysterese_diagnose_c"}},
            LimitSwitchDisplay("p42123_32_messwert_klemme_c/p42123_32_messwert_klemme_c")};
}

}  // namespace

grenzwertschalter_c::grenzwertschalter_c() : OutputPage("grenzwertschalter_c", PageForm(), PageSetup())
{
    // The bars end at 120 + 9615 = 9735, which leaves a margin of 135 twips on the right.
    Move(0, 0, 9870, 8700);
}

// Relies on the public constructor, which make_shared calls from outside the class.
std::shared_ptr<grenzwertschalter_c> grenzwertschalter_c::Make()
{
    return std::make_shared<grenzwertschalter_c>();
}

}  // namespace tolvane
