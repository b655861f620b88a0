/*
 * Builds the settings page for frequency output A from constant tables: the parameter rows, the
 * labels between paired values, and lists of tags for rows that share one place on the form. Rows
 * and labels become a form table once, when the first page is built, and later pages reuse it,
 * while the tag lists are put together anew for each page. The constructor hands both to
 * OutputPage and then calls Move. Only the tag strings tie the lists to the rows, so a tag must be
 * spelled the same in both.
 */
#include "tolvane/pages/outputs/frequenzausgang_a.h"

#include "tolvane/pages/outputs/PulseFrequencyPages.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// A left row that gives no width of its own is 4305 twips wide, so its 40 % label takes 1722 twips
// and a unit width of -10 takes about 430.
constexpr OutputColumn kLeft = OutputColumn::Left;
// A right row completes a left one: it repeats its top and the part of its tag before the slash.
// Rows 9 and 10 both stand at 2160 under s42408, with p42201 on the left and p42200 on the right.
constexpr OutputColumn kRight = OutputColumn::Right;
// Text is already the default type; rows spell it out only to reach unitWidth, because the fields
// are filled by position.
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order (the diagnosis range row last); the members of an alternative row stand 120 twips
// apart until they are aligned.
constexpr OutputRow kRows[] = {
    {6, 360, kLeft, "p38103_32_pulsausgang_a_ctrl_signalform/p38103_32_pulsausgang_a_ctrl_signalform",
     "PULSE SHAPE", kList},
    {2, 720, kLeft, "p38101_32_pulsausgang_a_pulslaenge/p38101_32_pulsausgang_a_pulslaenge", "PULSE WIDTH",
     kText, -10},
    {0, 1080, kLeft, "p38108_32_frequenzausgang_a_100x_pulsrate/p38108_32_frequenzausgang_a_100x_pulsrate",
     "100% PULSE RATE", kText, -10},
    {1, 1800, kLeft, "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a", "MEASUREMENT", kList},
    {9, 2160, kLeft, "s42408_32_messbereich_a_durchflussgeschwin/p42201_32_0xxwert_geschwindigkeit_a",
     "RANGE A VELOCITY"},
    {10, 2160, kRight, "s42408_32_messbereich_a_durchflussgeschwin/p42200_32_100xxwert_geschwindigkeit_a",
     " 100%"},
    {11, 2280, kLeft, "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a",
     "RANGE A VOL. FLOW"},
    {12, 2280, kRight, "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a",
     " 100%"},
    {13, 2400, kLeft, "s42410_32_messbereich_a_massedurchfluss/p42209_32_0xxwert_massendurchfluss_a",
     "RANGE A MASS FLOW"},
    {14, 2400, kRight, "s42410_32_messbereich_a_massedurchfluss/p42208_32_100xxwert_massendurchfluss_a",
     " 100%"},
    {15, 2520, kLeft, "s42411_32_messbereich_a_spulentemperatur/p42213_32_0xxwert_spulentemperatur_a",
     "RANGE A TEMP"},
    {16, 2520, kRight, "s42411_32_messbereich_a_spulentemperatur/p42212_32_100xxwert_spulentemperatur_a",
     " 100%"},
    {17, 2640, kLeft, "s42412_32_messbereich_a_leitfaehigkeit/p42217_32_0xxwert_leitfaehigkeit_a",
     "RANGE A COND."},
    {18, 2640, kRight, "s42412_32_messbereich_a_leitfaehigkeit/p42216_32_100xxwert_leitfaehigkeit_a",
     " 100%"},
    {19, 2880, kLeft, "p38016_32_stromausgang_a_ctrl_vorzeichen/p38016_32_stromausgang_a_ctrl_vorzeichen",
     "POLARITY", kList},
    {7, 3240, kLeft, "s42414_32_stromausgang_a_begrenzung/p38003_32_stromausgang_a_untere_grenze",
     "LIMITATION"},
    {8, 3240, kRight, "s42414_32_stromausgang_a_begrenzung/p38002_32_stromausgang_a_obere_grenze", " 100%"},
    {20, 3600, kLeft, "s42413_32_stromausgang_a_smu/p38005_32_stromausgang_a_smu_schwelle",
     "LOW FLOW CUTOFF"},
    {21, 3600, kRight, "s42413_32_stromausgang_a_smu/p38006_32_stromausgang_a_smu_hysterese", " 100%"},
    {22, 3960, kLeft, "p38054_32_pulsausgang_a_zeitkonstante/p38054_32_pulsausgang_a_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {3, 4320, kLeft, "p38251_32_statusausgang_a_signal/p38251_32_statusausgang_a_signal", "INVERT SIGNAL",
     kList},
    {28, 2760, kLeft, "s42952_32_messbereich_diagnose_a/p42950_32_0xxwert_diagnose_a", "RANGE A DIAG"},
    {29, 2760, kRight, "s42952_32_messbereich_diagnose_a/p42951_32_100xxwert_diagnose_a", " 100%"},
};

// The left column ends at 360 + 4305 = 4665 and the right one starts at 5160 by default, so 4905
// falls in the gap. The tops are those of the first range pair, the limitation and the low-flow
// cutoff. An index counts within its own control array, so Label1(6) has nothing to do with
// parameter row 6.
constexpr BetweenLabel kLabels[] = {
    {"Label1", 6, 4905, 2160, 330, "...", 14.25},
    {"Label1", 4, 4905, 3240, 330, "...", 14.25},
    {"DblValBinder", 0, 4905, 3600, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid for every page.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, FrequencyOutputPlaces({2640, 7800, 2895, 615}));
    return form;
}

OutputPageSetup PageSetup()
{
    // The first list holds the left values of the six ranges and the second the right values. Both
    // keep the same order, so entries at the same position form a pair; the diagnosis range comes
    // last, as in kRows.
    return {oabim_Pulse_Freq_A_H,
            {
                {"s42408_32_messbereich_a_durchflussgeschwin/p42201_32_0xxwert_geschwindigkeit_a",
                 "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a",
                 "s42410_32_messbereich_a_massedurchfluss/p42209_32_0xxwert_massendurchfluss_a",
                 "s42411_32_messbereich_a_spulentemperatur/p42213_32_0xxwert_spulentemperatur_a",
                 "s42412_32_messbereich_a_leitfaehigkeit/p42217_32_0xxwert_leitfaehigkeit_a",
                 "s42952_32_messbereich_diagnose_a/p42950_32_0xxwert_diagnose_a"},
                {"s42408_32_messbereich_a_durchflussgeschwin/p42200_32_100xxwert_geschwindigkeit_a",
                 "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a",
                 "s42410_32_messbereich_a_massedurchfluss/p42208_32_100xxwert_massendurchfluss_a",
                 "s42411_32_messbereich_a_spulentemperatur/p42212_32_100xxwert_spulentemperatur_a",
                 "s42412_32_messbereich_a_leitfaehigkeit/p42216_32_100xxwert_leitfaehigkeit_a",
                 "s42952_32_messbereich_diagnose_a/p42951_32_100xxwert_diagnose_a"},
            },
            std::nullopt};
}

}  // namespace

frequenzausgang_a::frequenzausgang_a() : OutputPage("frequenzausgang_a", PageForm(), PageSetup())
{
    // This runs after the base class has taken the form and the setup.
    Move(0, 0, 9870, 8700);
}

std::shared_ptr<frequenzausgang_a> frequenzausgang_a::Make()
{
    return std::make_shared<frequenzausgang_a>();
}

}  // namespace tolvane
