/*
 * Sets up the page for frequency output D from constant rows and labels, which turn into one form
 * table shared by all pages of this class. Each page also receives a setup that lists, by tag, the
 * rows that stand in for one another: two pulse rates, six left range values and six right ones.
 * The phase shift against output B is a row of its own, and the second pulse rate belongs to that
 * mode. The constructor passes form and setup to OutputPage before it calls Move.
 */
#include "tolvane/pages/outputs/frequenzausgang_d.h"

#include "tolvane/pages/outputs/PulseFrequencyPages.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// Most left rows follow a 360 twip grid. A top off that grid marks a further member of an
// alternative row, such as the second pulse rate at 1200, 120 below the first at 1080, or the
// ranges from 2280 to 2760.
constexpr OutputColumn kLeft = OutputColumn::Left;
// Right rows hold the second value of a pair and share the top and the first tag part of their
// left row. Rows 23 and 24 are such a pair at 2760 under s42961, with the right value listed
// first.
constexpr OutputColumn kRight = OutputColumn::Right;
// Named in a row only so that the unit width can follow it; -10 gives the unit 10 % of the row,
// about 430 of 4305 twips.
constexpr OutputRowType kText = OutputRowType::Text;
// List rows stop at this field, so their unit width stays 0.
constexpr OutputRowType kList = OutputRowType::List;

// In form order (the diagnosis range row last); the members of an alternative row stand 120 twips
// apart until they are aligned.
constexpr OutputRow kRows[] = {
    {6, 360, kLeft, "p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform",
     "PULSE SHAPE", kList},
    {2, 720, kLeft, "p38826_32_pulsausgang_d_pulslaenge/p38826_32_pulsausgang_d_pulslaenge", "PULSE WIDTH",
     kText, -10},
    {0, 1080, kLeft, "p38833_32_frequenzausgang_d_100x_pulsrate/p38833_32_frequenzausgang_d_100x_pulsrate",
     "100% PULSE RATE", kText, -10},
    {4, 1200, kLeft, "p38845_32_frequ_d_100x_pulsrate_phasenvers/p38845_32_frequ_d_100x_pulsrate_phasenvers",
     "100% PULSE RATE", kText, -10},
    {1, 1800, kLeft, "p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d", "MEASUREMENT", kList},
    {9, 2160, kLeft, "s42424_32_messbereich_d_durchflussgeschwin/p42221_32_0xxwert_geschwindigkeit_d",
     "RANGE D VELOCITY"},
    {10, 2160, kRight, "s42424_32_messbereich_d_durchflussgeschwin/p42220_32_100xxwert_geschwindigkeit_d",
     " 100%"},
    {11, 2280, kLeft, "s42425_32_messbereich_d_volumendurchfluss/p42225_32_0xxwert_volumendurchfluss_d",
     "RANGE D VOL. FLOW"},
    {12, 2280, kRight, "s42425_32_messbereich_d_volumendurchfluss/p42224_32_100xxwert_volumendurchfluss_d",
     " 100%"},
    {13, 2400, kLeft, "s42426_32_messbereich_d_massedurchfluss/p42229_32_0xxwert_massendurchfluss_d",
     "RANGE D MASS FLOW"},
    {14, 2400, kRight, "s42426_32_messbereich_d_massedurchfluss/p42228_32_100xxwert_massendurchfluss_d",
     " 100%"},
    {15, 2520, kLeft, "s42427_32_messbereich_d_spulentemperatur/p42233_32_0xxwert_spulentemperatur_d",
     "RANGE D TEMP"},
    {16, 2520, kRight, "s42427_32_messbereich_d_spulentemperatur/p42232_32_100xxwert_spulentemperatur_d",
     " 100%"},
    {17, 2640, kLeft, "s42428_32_messbereich_d_leitfaehigkeit/p42237_32_0xxwert_leitfaehigkeit_d",
     "RANGE D COND."},
    {18, 2640, kRight, "s42428_32_messbereich_d_leitfaehigkeit/p42236_32_100xxwert_leitfaehigkeit_d",
     " 100%"},
    {19, 2880, kLeft, "p38791_32_pulsausgang_d_ctrl_vorzeichen/p38791_32_pulsausgang_d_ctrl_vorzeichen",
     "POLARITY", kList},
    {7, 3240, kLeft, "s42429_32_puls_d_begrenzung/p38778_32_pulsausgang_d_untere_grenze", "LIMITATION"},
    {8, 3240, kRight, "s42429_32_puls_d_begrenzung/p38777_32_pulsausgang_d_obere_grenze", " 100%"},
    {20, 3600, kLeft, "s42430_32_puls_d_smu/p38780_32_pulsausgang_d_smu_schwelle", "LOW FLOW CUTOFF"},
    {21, 3600, kRight, "s42430_32_puls_d_smu/p38781_32_pulsausgang_d_smu_hysterese", " 100%"},
    {22, 3960, kLeft, "p38779_32_pulsausgang_d_zeitkonstante/p38779_32_pulsausgang_d_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {3, 4320, kLeft, "p38830_32_pulsausgang_d_ausgang/p38830_32_pulsausgang_d_ausgang", "INVERT SIGNAL",
     kList},
    {5, 4680, kLeft, "p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati",
     "PHASE SHIFT W.R.T. B", kList},
    {23, 2760, kRight, "s42961_32_messbereich_diagnose_d/p42960_32_100xxwert_diagnose_d", " 100%"},
    {24, 2760, kLeft, "s42961_32_messbereich_diagnose_d/p42959_32_0xxwert_diagnose_d", "RANGE D DIAG"},
};

// One "..." label is placed for all six range pairs, at the top of the first, 2160; the ranges
// from 2280 down get none of their own. The limitation at 3240 and the cutoff at 3600 have one
// each. Name and index together identify a label, which is why Label1 and DblValBinder can number
// theirs independently.
constexpr BetweenLabel kLabels[] = {
    {"Label1", 6, 4920, 2160, 330, "...", 14.25},
    {"Label1", 4, 4920, 3240, 330, "...", 14.25},
    {"DblValBinder", 0, 4920, 3600, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // If building the table throws, the static stays uninitialised and the next call tries again.
    // After a success the table is const and shared, so nothing that belongs to a single page may
    // go into it.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, FrequencyOutputPlaces({3120, 7800, 2775, 495}));
    return form;
}

OutputPageSetup PageSetup()
{
    // The pulse rates form a list of their own, with the normal rate first and the phase-shifted
    // one second. The range lists after it must keep the same order as each other, left values
    // before right values. The last field is empty, unlike on output B's page: no between label is
    // named here.
    return {oabim_Pulse_Freq_D_H,
            {
                {"p38833_32_frequenzausgang_d_100x_pulsrate/p38833_32_frequenzausgang_d_100x_pulsrate",
                 "p38845_32_frequ_d_100x_pulsrate_phasenvers/p38845_32_frequ_d_100x_pulsrate_phasenvers"},
                {"s42424_32_messbereich_d_durchflussgeschwin/p42221_32_0xxwert_geschwindigkeit_d",
                 "s42425_32_messbereich_d_volumendurchfluss/p42225_32_0xxwert_volumendurchfluss_d",
                 "s42426_32_messbereich_d_massedurchfluss/p42229_32_0xxwert_massendurchfluss_d",
                 "s42427_32_messbereich_d_spulentemperatur/p42233_32_0xxwert_spulentemperatur_d",
                 "s42428_32_messbereich_d_leitfaehigkeit/p42237_32_0xxwert_leitfaehigkeit_d",
                 "s42961_32_messbereich_diagnose_d/p42959_32_0xxwert_diagnose_d"},
                {"s42424_32_messbereich_d_durchflussgeschwin/p42220_32_100xxwert_geschwindigkeit_d",
                 "s42425_32_messbereich_d_volumendurchfluss/p42224_32_100xxwert_volumendurchfluss_d",
                 "s42426_32_messbereich_d_massedurchfluss/p42228_32_100xxwert_massendurchfluss_d",
                 "s42427_32_messbereich_d_spulentemperatur/p42232_32_100xxwert_spulentemperatur_d",
                 "s42428_32_messbereich_d_leitfaehigkeit/p42236_32_100xxwert_leitfaehigkeit_d",
                 "s42961_32_messbereich_diagnose_d/p42960_32_100xxwert_diagnose_d"},
            },
            std::nullopt};
}

}  // namespace

// Form and setup do not depend on each other, so it does not matter which of the two arguments is
// evaluated first.
frequenzausgang_d::frequenzausgang_d() : OutputPage("frequenzausgang_d", PageForm(), PageSetup())
{
    Move(0, 0, 9900, 8700);
}

// The caller shares ownership of a new page; the form table behind it is the one that earlier
// pages already use.
std::shared_ptr<frequenzausgang_d> frequenzausgang_d::Make()
{
    return std::make_shared<frequenzausgang_d>();
}

}  // namespace tolvane
