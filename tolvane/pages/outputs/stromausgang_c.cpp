/*
 * Builds the form for current output C from constant tables and passes it to the OutputPage base
 * with the rules for its alternative rows. The constructor gets the form table, built once and
 * reused, and a setup made for that page, and sets the extent last. The 0...100 % range and the
 * extended range each exist in two variants, one with a non_hart tag, and the measurement range in
 * six. Row order, row index and label index are three separate numberings, so tags and tops are
 * the reliable way to match entries.
 */
#include "tolvane/pages/outputs/stromausgang_c.h"

#include "tolvane/pages/outputs/CurrentOutputDisplay.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// Every row names its column, but only some name a type. The four kText rows do so because the
// value -10 comes after the type in the entry, and the four kList rows because they hold a choice,
// such as POLARITY.
constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the members of an alternative row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {3, 360, kLeft, "s42465_32_0x100x_strom_c_non_hart/p38143_32_stromausgang_c_0x_strom_non_hart",
     "RANGE 0...100 %"},
    {30, 480, kLeft, "s42450_32_0x100x_strom_c/p38142_32_stromausgang_c_0x_strom", "RANGE 0...100 %"},
    {4, 360, kRight, "s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom", " 100%"},
    {31, 480, kRight, "s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom", " 100%"},
    {0, 720, kLeft, "s42451_32_uexbereich_strom_c/p38140_32_stromausgang_c_minimalstrom", "EXTENDED RANGE"},
    {32, 840, kLeft, "s42468_32_uexbereich_strom_c_non_hart/p38145_32_strom_c_minimalstrom_non_hart",
     "EXTENDED RANGE"},
    {1, 720, kRight, "s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom", " 100%"},
    {33, 840, kRight, "s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom", " 100%"},
    {2, 1080, kLeft, "p38133_32_stromausgang_c_fehlerstrom/p38133_32_stromausgang_c_fehlerstrom",
     "ERROR CURRENT", kText, -10},
    {5, 1440, kLeft, "p38141_32_stromausgang_c_fehlererkennung/p38141_32_stromausgang_c_fehlererkennung",
     "ERROR COND.", kList},
    {6, 2160, kLeft, "p42123_32_messwert_klemme_c/p42123_32_messwert_klemme_c", "MEASUREMENT", kList},
    {9, 2520, kLeft, "s42416_32_messbereich_c_durchflussgeschwin/p42263_32_0xxwert_geschwindigkeit_c",
     "RANGE C VELOCITY"},
    {11, 2640, kLeft, "s42417_32_messbereich_c_volumendurchfluss/p42265_32_0xxwert_volumendurchfluss_c",
     "RANGE C VOL. FLOW"},
    {13, 2760, kLeft, "s42418_32_messbereich_c_massedurchfluss/p42267_32_0xxwert_massendurchfluss_c",
     "RANGE C MASS FLOW"},
    {15, 2880, kLeft, "s42419_32_messbereich_c_spulentemperatur/p42269_32_0xxwert_spulentemperatur_c",
     "RANGE C TEMP"},
    {17, 3000, kLeft, "s42420_32_messbereich_c_leitfaehigkeit/p42271_32_0xxwert_leitfaehigkeit_c",
     "RANGE C COND."},
    {29, 3120, kLeft, "s42958_32_messbereich_diagnose_c/p42956_32_0xxwert_diagnose_c", "RANGE C DIAG"},
    {10, 2520, kRight, "s42416_32_messbereich_c_durchflussgeschwin/p42262_32_100xxwert_geschwindigkeit_c",
     " 100%"},
    {12, 2640, kRight, "s42417_32_messbereich_c_volumendurchfluss/p42264_32_100xxwert_volumendurchfluss_c",
     " 100%"},
    {14, 2760, kRight, "s42418_32_messbereich_c_massedurchfluss/p42266_32_100xxwert_massendurchfluss_c",
     " 100%"},
    {16, 2880, kRight, "s42419_32_messbereich_c_spulentemperatur/p42268_32_100xxwert_spulentemperatur_c",
     " 100%"},
    {18, 3000, kRight, "s42420_32_messbereich_c_leitfaehigkeit/p42270_32_100xxwert_leitfaehigkeit_c",
     " 100%"},
    {28, 3120, kRight, "s42958_32_messbereich_diagnose_c/p42957_32_100xxwert_diagnose_c", " 100%"},
    {19, 3240, kLeft, "p38091_32_stromausgang_c_ctrl_vorzeichen/p38091_32_stromausgang_c_ctrl_vorzeichen",
     "POLARITY", kList},
    {7, 3600, kLeft, "s42453_32_stromausgang_c_begrenzung/p38078_32_stromausgang_c_untere_grenze",
     "LIMITATION"},
    {8, 3600, kRight, "s42453_32_stromausgang_c_begrenzung/p38077_32_stromausgang_c_obere_grenze", " 100%"},
    {20, 3960, kLeft, "s42452_32_stromausgang_c_smu/p38080_32_stromausgang_c_smu_schwelle",
     "LOW FLOW CUTOFF"},
    {21, 3960, kRight, "s42452_32_stromausgang_c_smu/p38081_32_stromausgang_c_smu_hysterese", " 100%"},
    {22, 4320, kLeft, "p38079_32_stromausgang_c_zeitkonstante/p38079_32_stromausgang_c_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {23, 5040, kLeft, "p38092_32_stromausgang_c_ctrl_bu/p38092_32_stromausgang_c_ctrl_bu", "SPECIAL FUNCTION",
     kList},
    {24, 5400, kLeft, "s42454_32_stromausgang_c_bu/p38086_32_stromausgang_c_bu_schwelle", "RANGE SETTING C"},
    {25, 5400, kRight, "s42454_32_stromausgang_c_bu/p38087_32_stromausgang_c_bu_hysterese", " 100%"},
    {26, 5760, kLeft, "p24069_32_customer_calibration_point_1/p24069_32_customer_calibration_point_1",
     "4 mA TRIMM", kText, -10},
    {27, 6120, kLeft, "p24070_32_customer_calibration_point_2/p24070_32_customer_calibration_point_2",
     "20 mA TRIMM", kText, -10},
};

// The two DblValBinder entries are easy to confuse: index 15 stands at 3960, beside the low-flow
// cutoff, and index 0 at 5400, beside the range setting. On outputs A and B the label at 5400 has
// index 15. PageSetup() passes index 0 for the range setting, so renumbering here means changing
// that call too. Label1 has its own numbering, where 2 marks the measurement range at 2520 and not
// row 2.
constexpr BetweenLabel kLabels[] = {
    {"Label1", 0, 4800, 360, 330, "...", 14.25},     {"Label1", 1, 4800, 720, 330, "...", 14.25},
    {"Label1", 2, 4800, 2520, 330, "...", 14.25},    {"Label1", 7, 4800, 3600, 330, "...", 14.25},
    {"DblValBinder", 15, 4800, 3960, 315, " ±", 12}, {"DblValBinder", 0, 4800, 5400, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // The first call builds the table and later calls return the same object, so creating several
    // pages costs one build. The tables it reads are constexpr and therefore ready however early
    // that first call comes.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, {.readWrite = {3960, 7800, 2535, 375}});
    return form;
}

OutputPageSetup PageSetup()
{
    // Six sets: the left and right field of the 0...100 % range, of the extended range and of the
    // measurement range. The variants of a right field can share a parameter: p38131 appears under
    // s42465 and s42450, p38132 under s42451 and s42468. The part before the slash is then all
    // that tells the rows apart. The left fields differ in both parts, for instance p38143 against
    // p38142. The last argument takes DblValBinder 0, the " ±" label that stands at 5400 on this
    // page.
    return {oabim_Current_Out_C_H,
            {
                {"s42465_32_0x100x_strom_c_non_hart/p38143_32_stromausgang_c_0x_strom_non_hart",
                 "s42450_32_0x100x_strom_c/p38142_32_stromausgang_c_0x_strom"},
                {"s42465_32_0x100x_strom_c_non_hart/p38131_32_stromausgang_c_100x_strom",
                 "s42450_32_0x100x_strom_c/p38131_32_stromausgang_c_100x_strom"},
                {"s42451_32_uexbereich_strom_c/p38140_32_stromausgang_c_minimalstrom",
                 "s42468_32_uexbereich_strom_c_non_hart/p38145_32_strom_c_minimalstrom_non_hart"},
                {"s42451_32_uexbereich_strom_c/p38132_32_stromausgang_c_maximalstrom",
                 "s42468_32_uexbereich_strom_c_non_hart/p38132_32_stromausgang_c_maximalstrom"},
                {"s42416_32_messbereich_c_durchflussgeschwin/p42263_32_0xxwert_geschwindigkeit_c",
                 "s42417_32_messbereich_c_volumendurchfluss/p42265_32_0xxwert_volumendurchfluss_c",
                 "s42418_32_messbereich_c_massedurchfluss/p42267_32_0xxwert_massendurchfluss_c",
                 "s42419_32_messbereich_c_spulentemperatur/p42269_32_0xxwert_spulentemperatur_c",
                 "s42420_32_messbereich_c_leitfaehigkeit/p42271_32_0xxwert_leitfaehigkeit_c",
                 "s42958_32_messbereich_diagnose_c/p42956_32_0xxwert_diagnose_c"},
                {"s42416_32_messbereich_c_durchflussgeschwin/p42262_32_100xxwert_geschwindigkeit_c",
                 "s42417_32_messbereich_c_volumendurchfluss/p42264_32_100xxwert_volumendurchfluss_c",
                 "s42418_32_messbereich_c_massedurchfluss/p42266_32_100xxwert_massendurchfluss_c",
                 "s42419_32_messbereich_c_spulentemperatur/p42268_32_100xxwert_spulentemperatur_c",
                 "s42420_32_messbereich_c_leitfaehigkeit/p42270_32_100xxwert_leitfaehigkeit_c",
                 "s42958_32_messbereich_diagnose_c/p42957_32_100xxwert_diagnose_c"},
            },
            RangeSettingDisplay("p38092_32_stromausgang_c_ctrl_bu/p38092_32_stromausgang_c_ctrl_bu",
                                "s42454_32_stromausgang_c_bu/p38086_32_stromausgang_c_bu_schwelle",
                                {"DblValBinder", 0})};
}

}  // namespace

// The base is initialised before the body runs, so the form and setup come from free functions and
// not from members. The first page made also triggers the building of the shared table.
stromausgang_c::stromausgang_c() : OutputPage("stromausgang_c", PageForm(), PageSetup())
{
    // The extent of 8700 reaches past the last row, which starts at 6120.
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<stromausgang_c> stromausgang_c::Make()
{
    // make_shared needs the public constructor; ownership passes to the caller, and nothing here
    // keeps a reference to the page.
    return std::make_shared<stromausgang_c>();
}

}  // namespace tolvane
