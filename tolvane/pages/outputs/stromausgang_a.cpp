/*
 * Builds the form for current output A from constant tables and passes it to the OutputPage base,
 * together with the sets of alternative rows and the range-setting display. Make() runs the
 * constructor, which calls PageForm() and PageSetup() for the base and then sizes the page. Tag
 * strings tie the parts together: PageSetup() repeats tags from the row table, so a renamed tag
 * has to change in both places. The form table is shared by the pages made here, while the setup
 * is made anew for each page.
 */
#include "tolvane/pages/outputs/stromausgang_a.h"

#include "tolvane/pages/outputs/CurrentOutputDisplay.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// Short names keep the table entries compact. Entries are positional, so kText has to be written
// out where the further value -10 follows it; an entry that ends at its caption leaves the type to
// the default of OutputRow.
constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the members of an alternative row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {0, 360, kLeft, "s42466_32_0x100x_strom_a_non_hart/p38050_32_stromausgang_a_0x_strom_non_hart",
     "RANGE 0...100 %"},
    {30, 480, kLeft, "s42400_32_0x100x_strom_a/p38049_32_stromausgang_a_0x_strom", "RANGE 0...100 %"},
    {18, 360, kRight, "s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom", " 100%"},
    {31, 480, kRight, "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom", " 100%"},
    {1, 720, kLeft, "s42407_32_uexbereich_strom_a/p38040_32_stromausgang_a_minimalstrom", "EXTENDED RANGE"},
    {32, 840, kLeft, "s42467_32_uexbereich_strom_a_non_hart/p38042_32_stromausgang_a_minimalstrom_non_hart",
     "EXTENDED RANGE"},
    {19, 720, kRight, "s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom", " 100%"},
    {33, 840, kRight, "s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom", " 100%"},
    {2, 1080, kLeft, "p38033_32_stromausgang_a_fehlerstrom/p38033_32_stromausgang_a_fehlerstrom",
     "ERROR CURRENT", kText, -10},
    {3, 1440, kLeft, "p38041_32_stromausgang_a_fehlererkennung/p38041_32_stromausgang_a_fehlererkennung",
     "ERROR COND.", kList},
    {4, 2160, kLeft, "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a", "MEASUREMENT", kList},
    {5, 2520, kLeft, "s42408_32_messbereich_a_durchflussgeschwin/p42201_32_0xxwert_geschwindigkeit_a",
     "RANGE A VELOCITY"},
    {6, 2640, kLeft, "s42409_32_messbereich_a_volumendurchfluss/p42205_32_0xxwert_volumendurchfluss_a",
     "RANGE A VOL. FLOW"},
    {7, 2760, kLeft, "s42410_32_messbereich_a_massedurchfluss/p42209_32_0xxwert_massendurchfluss_a",
     "RANGE A MASS FLOW"},
    {9, 2880, kLeft, "s42411_32_messbereich_a_spulentemperatur/p42213_32_0xxwert_spulentemperatur_a",
     "RANGE A TEMP"},
    {8, 3000, kLeft, "s42412_32_messbereich_a_leitfaehigkeit/p42217_32_0xxwert_leitfaehigkeit_a",
     "RANGE A COND."},
    {28, 3120, kLeft, "s42952_32_messbereich_diagnose_a/p42950_32_0xxwert_diagnose_a", "RANGE A DIAG"},
    {20, 2520, kRight, "s42408_32_messbereich_a_durchflussgeschwin/p42200_32_100xxwert_geschwindigkeit_a",
     " 100%"},
    {21, 2640, kRight, "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a",
     " 100%"},
    {22, 2760, kRight, "s42410_32_messbereich_a_massedurchfluss/p42208_32_100xxwert_massendurchfluss_a",
     " 100%"},
    {23, 2880, kRight, "s42411_32_messbereich_a_spulentemperatur/p42212_32_100xxwert_spulentemperatur_a",
     " 100%"},
    {24, 3000, kRight, "s42412_32_messbereich_a_leitfaehigkeit/p42216_32_100xxwert_leitfaehigkeit_a",
     " 100%"},
    {29, 3120, kRight, "s42952_32_messbereich_diagnose_a/p42951_32_100xxwert_diagnose_a", " 100%"},
    {10, 3240, kLeft, "p38016_32_stromausgang_a_ctrl_vorzeichen/p38016_32_stromausgang_a_ctrl_vorzeichen",
     "POLARITY", kList},
    {11, 3600, kLeft, "s42414_32_stromausgang_a_begrenzung/p38003_32_stromausgang_a_untere_grenze",
     "LIMITATION"},
    {25, 3600, kRight, "s42414_32_stromausgang_a_begrenzung/p38002_32_stromausgang_a_obere_grenze", " 100%"},
    {12, 3960, kLeft, "s42413_32_stromausgang_a_smu/p38005_32_stromausgang_a_smu_schwelle",
     "LOW FLOW CUTOFF"},
    {26, 3960, kRight, "s42413_32_stromausgang_a_smu/p38006_32_stromausgang_a_smu_hysterese", " 100%"},
    {13, 4320, kLeft, "p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {14, 5040, kLeft, "p38017_32_stromausgang_a_ctrl_bu/p38017_32_stromausgang_a_ctrl_bu", "SPECIAL FUNCTION",
     kList},
    {15, 5400, kLeft, "s42415_32_stromausgang_a_bu/p38011_32_stromausgang_a_bu_schwelle", "RANGE SETTING A"},
    {27, 5400, kRight, "s42415_32_stromausgang_a_bu/p38012_32_stromausgang_a_bu_hysterese", " 100%"},
    {16, 5760, kLeft, "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1",
     "4 mA TRIMM", kText, -10},
    {17, 6120, kLeft, "p23558_32_customer_calibration_point_2/p23558_32_customer_calibration_point_2",
     "20 mA TRIMM", kText, -10},
};

// Captions between the left and right field of a pair. Beside a row, the index repeats that of the
// left field: DblValBinder 5 stands at 2520 like row 5, and DblValBinder 15 at 5400 like row 15.
// The six measurement ranges share the one label at 2520; there is none at the tops 2640 to 3120.
// PageSetup() also names DblValBinder 15, so that index cannot change here alone.
constexpr BetweenLabel kLabels[] = {
    {"DblValBinder", 0, 4800, 360, 315, "...", 14.25},  {"DblValBinder", 1, 4800, 720, 330, "...", 14.25},
    {"DblValBinder", 5, 4800, 2520, 330, "...", 14.25}, {"DblValBinder", 11, 4800, 3600, 330, "...", 14.25},
    {"DblValBinder", 12, 4800, 3960, 315, " ±", 12},    {"DblValBinder", 15, 4800, 5400, 315, " ±", 12},
    {"DblValBinder", 16, 4800, 6840, 315, "", 12},
};

const platform::FormTable& PageForm()
{
    // A local static is initialised once, on the first call, and C++ guards that step against
    // concurrent first calls. Later pages get the same table, so nothing that belongs to a single
    // page may go into it. The designated initialiser sets readWrite alone; the other options keep
    // their defaults.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, {.readWrite = {4560, 7680, 2055, 495}});
    return form;
}

OutputPageSetup PageSetup()
{
    // Each inner list names the rows of one column that are alternatives for one place, in the
    // order of their tops: 360 and 480 for the 0 % field, 2520 to 3120 for the measurement ranges.
    // The full tag is needed, since p38031 occurs under both s42466 and s42400. The last argument
    // joins the list p38017, the threshold p38011 and the " ±" label at 5400.
    return {oabim_Current_Out_A_H,
            {
                {"s42466_32_0x100x_strom_a_non_hart/p38050_32_stromausgang_a_0x_strom_non_hart",
                 "s42400_32_0x100x_strom_a/p38049_32_stromausgang_a_0x_strom"},
                {"s42466_32_0x100x_strom_a_non_hart/p38031_32_stromausgang_a_100x_strom",
                 "s42400_32_0x100x_strom_a/p38031_32_stromausgang_a_100x_strom"},
                {"s42407_32_uexbereich_strom_a/p38040_32_stromausgang_a_minimalstrom",
                 "s42467_32_uexbereich_strom_a_non_hart/p38042_32_stromausgang_a_minimalstrom_non_hart"},
                {"s42407_32_uexbereich_strom_a/p38032_32_stromausgang_a_maximalstrom",
                 "s42467_32_uexbereich_strom_a_non_hart/p38032_32_stromausgang_a_maximalstrom"},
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
            RangeSettingDisplay("p38017_32_stromausgang_a_ctrl_bu/p38017_32_stromausgang_a_ctrl_bu",
                                "s42415_32_stromausgang_a_bu/p38011_32_stromausgang_a_bu_schwelle",
                                {"DblValBinder", 15})};
}

}  // namespace

// Both arguments are evaluated before the base exists, which works because PageForm() and
// PageSetup() are free functions that use no member. Neither takes anything from the other, so
// their order does not matter.
stromausgang_a::stromausgang_a() : OutputPage("stromausgang_a", PageForm(), PageSetup())
{
    // Has to wait for the body, because the base must be constructed before one of its methods can
    // run.
    Move(0, 0, 9870, 8700);
}

std::shared_ptr<stromausgang_a> stromausgang_a::Make()
{
    return std::make_shared<stromausgang_a>();
}

}  // namespace tolvane
