/*
 * Describes the settings page for frequency output B as constant tables and feeds them to
 * OutputPage. The form table made from the rows and labels is shared by all pages of this class,
 * while each page gets a fresh setup with the tags of the range rows that take turns in one place.
 * The setup also carries a phase-shift display, which names the labels between the values, because
 * B can run as the shifted copy of output D. Tags, label names and label indexes appear in both
 * the tables and the setup and have to be changed together.
 */
#include "tolvane/pages/outputs/frequenzausgang_b.h"

#include "tolvane/pages/outputs/PulseFrequencyPages.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// Left rows fill the 4305 twips from 360 to 4665 unless they give a width. The range pairs start
// at 2160 and step by 120, so the sixth, the diagnosis range, stands at 2160 + 5 * 120 = 2760,
// although its rows close the table.
constexpr OutputColumn kLeft = OutputColumn::Left;
// The two rows of a pair are matched by their top and by the tag part before the slash, not by
// their order in the table: for the diagnosis range the right row 28 comes before the left row 29.
constexpr OutputColumn kRight = OutputColumn::Right;
// Written out where a later field is needed, since fields are filled by position. Row 28 goes on
// to the width, 3855, which equals the default width of the right column.
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order (the diagnosis range row last); the members of an alternative row stand 120 twips
// apart until they are aligned.
constexpr OutputRow kRows[] = {
    {6, 360, kLeft, "p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform",
     "PULSE SHAPE", kList},
    {2, 720, kLeft, "p38801_32_pulsausgang_b_pulslaenge/p38801_32_pulsausgang_b_pulslaenge", "PULSE WIDTH",
     kText, -10},
    {0, 1080, kLeft, "p38808_32_frequenzausgang_b_100x_pulsrate/p38808_32_frequenzausgang_b_100x_pulsrate",
     "100% PULSE RATE", kText, -10},
    {1, 1800, kLeft, "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b", "MEASUREMENT", kList},
    {9, 2160, kLeft, "s42472_32_messbereich_b_durchflussgeschwin/p42223_32_0xxwert_geschwindigkeit_b",
     "RANGE B VELOCITY"},
    {10, 2160, kRight, "s42472_32_messbereich_b_durchflussgeschwin/p42222_32_100xxwert_geschwindigkeit_b",
     " 100%"},
    {11, 2280, kLeft, "s42473_32_messbereich_b_volumendurchfluss/p42227_32_0xxwert_volumendurchfluss_b",
     "RANGE B VOL. FLOW"},
    {12, 2280, kRight, "s42473_32_messbereich_b_volumendurchfluss/p42226_32_100xxwert_volumendurchfluss_b",
     " 100%"},
    {13, 2400, kLeft, "s42474_32_messbereich_b_massedurchfluss/p42231_32_0xxwert_massendurchfluss_b",
     "RANGE B MASS FLOW"},
    {14, 2400, kRight, "s42474_32_messbereich_b_massedurchfluss/p42230_32_100xxwert_massendurchfluss_b",
     " 100%"},
    {15, 2520, kLeft, "s42475_32_messbereich_b_spulentemperatur/p42235_32_0xxwert_spulentemperatur_b",
     "RANGE B TEMP"},
    {16, 2520, kRight, "s42475_32_messbereich_b_spulentemperatur/p42234_32_100xxwert_spulentemperatur_b",
     " 100%"},
    {17, 2640, kLeft, "s42476_32_messbereich_b_leitfaehigkeit/p42239_32_0xxwert_leitfaehigkeit_b",
     "RANGE B COND."},
    {18, 2640, kRight, "s42476_32_messbereich_b_leitfaehigkeit/p42238_32_100xxwert_leitfaehigkeit_b",
     " 100%"},
    {19, 2880, kLeft, "p38716_32_stromausgang_b_ctrl_vorzeichen/p38716_32_stromausgang_b_ctrl_vorzeichen",
     "POLARITY", kList},
    {7, 3240, kLeft, "s42478_32_stromausgang_b_begrenzung/p38703_32_stromausgang_b_untere_grenze",
     "LIMITATION"},
    {8, 3240, kRight, "s42478_32_stromausgang_b_begrenzung/p38702_32_stromausgang_b_obere_grenze", " 100%"},
    {20, 3600, kLeft, "s42477_32_stromausgang_b_smu/p38705_32_stromausgang_b_smu_schwelle",
     "LOW FLOW CUTOFF"},
    {21, 3600, kRight, "s42477_32_stromausgang_b_smu/p38706_32_stromausgang_b_smu_hysterese", " 100%"},
    {22, 3960, kLeft, "p38754_32_pulsausgang_b_zeitkonstante/p38754_32_pulsausgang_b_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {3, 4320, kLeft, "p38301_32_statusausgang_b_signal/p38301_32_statusausgang_b_signal", "INVERT SIGNAL",
     kList},
    {4, 4680, kLeft, "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung", "SPEC FUNC",
     kList},
    {28, 2760, kRight, "s42955_32_messbereich_diagnose_b/p42954_32_100xxwert_diagnose_b", " 100%", kText, 0,
     3855},
    {29, 2760, kLeft, "s42955_32_messbereich_diagnose_b/p42953_32_0xxwert_diagnose_b", "RANGE B DIAG"},
};

// The labels share one control array here, so their indexes 0 to 2 must differ from each other.
// PageSetup names the same three by array name and index. At 4920 they start 255 twips after the
// left column ends.
constexpr BetweenLabel kLabels[] = {
    {"DblValBinder", 0, 4920, 2160, 330, "...", 14.25},
    {"DblValBinder", 1, 4920, 3240, 330, "...", 14.25},
    {"DblValBinder", 2, 4920, 3600, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // C++ runs this initialiser once, even if two threads build their first page at the same time;
    // later calls only return the finished table.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, FrequencyOutputPlaces({2280, 7920, 2055, 495}));
    return form;
}

OutputPageSetup PageSetup()
{
    // The two lists run in step: entry 1 of each is the velocity range, entry 6 the diagnosis
    // range. Labels have no tag, so the phase-shift display gets them as name and index; a label
    // renumbered in kLabels must be renumbered here as well.
    return {oabim_Pulse_Freq_B_H,
            {
                {"s42472_32_messbereich_b_durchflussgeschwin/p42223_32_0xxwert_geschwindigkeit_b",
                 "s42473_32_messbereich_b_volumendurchfluss/p42227_32_0xxwert_volumendurchfluss_b",
                 "s42474_32_messbereich_b_massedurchfluss/p42231_32_0xxwert_massendurchfluss_b",
                 "s42475_32_messbereich_b_spulentemperatur/p42235_32_0xxwert_spulentemperatur_b",
                 "s42476_32_messbereich_b_leitfaehigkeit/p42239_32_0xxwert_leitfaehigkeit_b",
                 "s42955_32_messbereich_diagnose_b/p42953_32_0xxwert_diagnose_b"},
                {"s42472_32_messbereich_b_durchflussgeschwin/p42222_32_100xxwert_geschwindigkeit_b",
                 "s42473_32_messbereich_b_volumendurchfluss/p42226_32_100xxwert_volumendurchfluss_b",
                 "s42474_32_messbereich_b_massedurchfluss/p42230_32_100xxwert_massendurchfluss_b",
                 "s42475_32_messbereich_b_spulentemperatur/p42234_32_100xxwert_spulentemperatur_b",
                 "s42476_32_messbereich_b_leitfaehigkeit/p42238_32_100xxwert_leitfaehigkeit_b",
                 "s42955_32_messbereich_diagnose_b/p42954_32_100xxwert_diagnose_b"},
            },
            PhaseShiftBDisplay({{"DblValBinder", 0}, {"DblValBinder", 1}, {"DblValBinder", 2}})};
}

}  // namespace

// The base class is built first, from the shared form and a setup made for this page alone; Move
// follows once that is done.
frequenzausgang_b::frequenzausgang_b() : OutputPage("frequenzausgang_b", PageForm(), PageSetup())
{
    Move(0, 0, 9885, 8700);
}

// Each call makes a separate page. A failed allocation throws, so the result is never null.
std::shared_ptr<frequenzausgang_b> frequenzausgang_b::Make()
{
    return std::make_shared<frequenzausgang_b>();
}

}  // namespace tolvane
