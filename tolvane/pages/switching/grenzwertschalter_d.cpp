/*
 * Turns the parameters of limit switch D into a page of OutputPage. The measurand in the first row
 * decides which threshold and hysteresis apply; PageSetup lists those candidates and binds the ±
 * to the same measurand, while PageForm lays out a row for each of them. Threshold and hysteresis
 * of one measurand start at the same height, for example 960 for mass flow, so that they read as
 * one line with the ± between them. Polarity and time constant both use tags named after pulse
 * output D.
 */
#include "tolvane/pages/switching/grenzwertschalter_d.h"

#include "tolvane/pages/switching/LimitSwitchDisplay.h"

namespace tolvane {

namespace {

constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
// Three rows are lists: the measurand at 360, the polarity at 1440 and the signal inversion at
// 2160.
constexpr OutputRowType kList = OutputRowType::List;

// In form order; one threshold row per measurand, 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {2, 360, kLeft, "p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d", "MEASUREMENT", kList, 0},
    {9, 720, kLeft, "s42435_32_grenzwert_d_durchflussgeschwindi/p42279_32_schwelle_geschwindigkeit_d",
     "THRESHOLD"},
    {10, 720, kRight, "s42435_32_grenzwert_d_durchflussgeschwindi/p42284_32_hysterese_geschwindigkeit_d",
     " 100%"},
    {0, 840, kLeft, "s42436_32_grenzwert_d_volumendurchfluss/p42280_32_schwelle_volumendurchf_d",
     "THRESHOLD"},
    {1, 840, kRight, "s42436_32_grenzwert_d_volumendurchfluss/p42285_32_hysterese_volumendurchf_d", " 100%"},
    {3, 960, kLeft, "s42437_32_grenzwert_d_massedurchfluss/p42281_32_schwelle_massedurchf_d", "THRESHOLD"},
    {4, 960, kRight, "s42437_32_grenzwert_d_massedurchfluss/p42286_32_hysterese_massedurchf_d", " 100%"},
    {5, 1080, kLeft, "s42438_32_grenzwert_d_spulentemperatur/p42282_32_schwelle_spulentemperatur_d",
     "THRESHOLD", kText, -10},
    {7, 1200, kLeft, "s42439_32_grenzwert_d_leitfaehigkeit/p42283_32_schwelle_leitfaehigkeit_d", "THRESHOLD"},
    {8, 1200, kRight, "s42439_32_grenzwert_d_leitfaehigkeit/p42288_32_hysterese_leitfaehigkeit_d", " 100%"},
    {13, 1320, kLeft, "s42979_32_grenzwert_diagnose_d/p42977_32_schwelle_diagnose_d", "THRESHOLD"},
    {6, 1320, kRight, "s42979_32_grenzwert_diagnose_d/p42978_32_hysterese_diagnose_d", " 100%"},
    {11, 1440, kLeft, "p38791_32_pulsausgang_d_ctrl_vorzeichen/p38791_32_pulsausgang_d_ctrl_vorzeichen",
     "POLARITY", kList, 0},
    {22, 1800, kLeft, "p38779_32_pulsausgang_d_zeitkonstante/p38779_32_pulsausgang_d_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {12, 2160, kLeft, "p38402_32_grenzwertschalter_d_signal/p38402_32_grenzwertschalter_d_signal",
     "INVERT SIGNAL", kList, 0},
};

// One table serves all pages of this class; it is made when the first page is constructed and is
// not changed afterwards.
const platform::FormTable& PageForm()
{
    // The read/write control covers 3480 to 6015 and ends at 7815, so it stays left of the help
    // panel at 7080 and above the area's lower edge at 8055.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLimitSwitchLabels, LimitSwitchPlaces({3480, 7200, 2535, 615}));
    return form;
}

// The six thresholds run 720, 840 and so on to 1320 in kRows, and five of them have a hysteresis
// beside them. At 1080, coil temperature, the right column is empty, which is why the second group
// is one entry shorter.
OutputPageSetup PageSetup()
{
    // The measurand tag p42133 must be the one in the first row, or the ± would follow some other
    // value: 25 shows it, 23 hides it.
    return {oabim_Digital_Status_Out_d_H,
            {{"s42435_32_grenzwert_d_durchflussgeschwindi/p42279_32_schwelle_geschwindigkeit_d",
              "s42436_32_grenzwert_d_volumendurchfluss/p42280_32_schwelle_volumendurchf_d",
              "s42437_32_grenzwert_d_massedurchfluss/p42281_32_schwelle_massedurchf_d",
              "s42438_32_grenzwert_d_spulentemperatur/p42282_32_schwelle_spulentemperatur_d",
              "s42439_32_grenzwert_d_leitfaehigkeit/p42283_32_schwelle_leitfaehigkeit_d",
              "s42979_32_grenzwert_diagnose_d/p42977_32_schwelle_diagnose_d"},
             {"s42435_32_grenzwert_d_durchflussgeschwindi/p42284_32_hysterese_geschwindigkeit_d",
              "s42436_32_grenzwert_d_volumendurchfluss/p42285_32_hysterese_volumendurchf_d",
              "s42437_32_grenzwert_d_massedurchfluss/p42286_32_hysterese_massedurchf_d",
              "s42439_32_grenzwert_d_leitfaehigkeit/p42288_32_hysterese_leitfaehigkeit_d",
              "s42979_32_grenzwert_diagnose_d/p42978_32_hysterese_diagnose_d"}},
            LimitSwitchDisplay("p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d")};
}

}  // namespace

grenzwertschalter_d::grenzwertschalter_d() : OutputPage("grenzwertschalter_d", PageForm(), PageSetup())
{
    // Runs after the base class has its form and setup; 8700 leaves 525 twips under the band,
    // which ends at 8175.
    Move(0, 0, 9870, 8700);
}

// Each call makes a new page, though all of them refer to the same form table.
std::shared_ptr<grenzwertschalter_d> grenzwertschalter_d::Make()
{
    return std::make_shared<grenzwertschalter_d>();
}

}  // namespace tolvane
