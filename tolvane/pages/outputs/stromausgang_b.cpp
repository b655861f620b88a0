/*
 * Builds the form for current output B from constant tables and starts the OutputPage base with
 * it. The constructor fetches the shared form table and a fresh setup, then sets the page's
 * extent; Make() wraps that in a shared pointer. Output B has a single row pair each for the
 * 0...100 % range and the extended range, so only the measurement ranges are alternatives.
 * PageSetup() refers to rows by tag and to a label by name and index, and both must agree with the
 * tables.
 */
#include "tolvane/pages/outputs/stromausgang_b.h"

#include "tolvane/pages/outputs/CurrentOutputDisplay.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// The aliases are local to this source, as are the tables and functions below. The unnamed
// namespace gives them internal linkage, so the same names can be used in the sources of the other
// current outputs.
constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the members of an alternative row stand 120 twips apart until they are aligned.
constexpr OutputRow kRows[] = {
    {3, 360, kLeft, "s42464_32_0x100x_strom_b/p38738_32_stromausgang_b_0x_strom", "RANGE 0...100 %"},
    {4, 360, kRight, "s42464_32_0x100x_strom_b/p38739_32_stromausgang_b_100x_strom", " 100%"},
    {0, 720, kLeft, "s42471_32_uexbereich_strom_b/p38740_32_stromausgang_b_minimalstrom", "EXTENDED RANGE"},
    {1, 720, kRight, "s42471_32_uexbereich_strom_b/p38732_32_stromausgang_b_maximalstrom", " 100%"},
    {2, 1080, kLeft, "p38733_32_stromausgang_b_fehlerstrom/p38733_32_stromausgang_b_fehlerstrom",
     "ERROR CURRENT", kText, -10},
    {5, 1440, kLeft, "p38741_32_stromausgang_b_fehlererkennung/p38741_32_stromausgang_b_fehlererkennung",
     "ERROR COND.", kList},
    {6, 2160, kLeft, "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b", "MEASUREMENT", kList},
    {9, 2520, kLeft, "s42472_32_messbereich_b_durchflussgeschwin/p42223_32_0xxwert_geschwindigkeit_b",
     "RANGE B VEL."},
    {11, 2640, kLeft, "s42473_32_messbereich_b_volumendurchfluss/p42227_32_0xxwert_volumendurchfluss_b",
     "RANGE B VOL. FLOW"},
    {13, 2760, kLeft, "s42474_32_messbereich_b_massedurchfluss/p42231_32_0xxwert_massendurchfluss_b",
     "RANGE B MASS FLOW"},
    {15, 2880, kLeft, "s42475_32_messbereich_b_spulentemperatur/p42235_32_0xxwert_spulentemperatur_b",
     "RANGE B TEMP"},
    {17, 3000, kLeft, "s42476_32_messbereich_b_leitfaehigkeit/p42239_32_0xxwert_leitfaehigkeit_b",
     "RANGE B COND."},
    {29, 3120, kLeft, "s42955_32_messbereich_diagnose_b/p42953_32_0xxwert_diagnose_b", "RANGE B DIAG"},
    {10, 2520, kRight, "s42472_32_messbereich_b_durchflussgeschwin/p42222_32_100xxwert_geschwindigkeit_b",
     " 100%"},
    {12, 2640, kRight, "s42473_32_messbereich_b_volumendurchfluss/p42226_32_100xxwert_volumendurchfluss_b",
     " 100%"},
    {14, 2760, kRight, "s42474_32_messbereich_b_massedurchfluss/p42230_32_100xxwert_massendurchfluss_b",
     " 100%"},
    {16, 2880, kRight, "s42475_32_messbereich_b_spulentemperatur/p42234_32_100xxwert_spulentemperatur_b",
     " 100%"},
    {18, 3000, kRight, "s42476_32_messbereich_b_leitfaehigkeit/p42238_32_100xxwert_leitfaehigkeit_b",
     " 100%"},
    {28, 3120, kRight, "s42955_32_messbereich_diagnose_b/p42954_32_100xxwert_diagnose_b", " 100%"},
    {19, 3240, kLeft, "p38716_32_stromausgang_b_ctrl_vorzeichen/p38716_32_stromausgang_b_ctrl_vorzeichen",
     "POLARITY", kList},
    {7, 3600, kLeft, "s42478_32_stromausgang_b_begrenzung/p38703_32_stromausgang_b_untere_grenze",
     "LIMITATION"},
    {8, 3600, kRight, "s42478_32_stromausgang_b_begrenzung/p38702_32_stromausgang_b_obere_grenze", " 100%"},
    {20, 3960, kLeft, "s42477_32_stromausgang_b_smu/p38705_32_stromausgang_b_smu_schwelle",
     "LOW FLOW CUTOFF"},
    {21, 3960, kRight, "s42477_32_stromausgang_b_smu/p38706_32_stromausgang_b_smu_hysterese", "  100%"},
    {22, 4320, kLeft, "p38704_32_stromausgang_b_zeitkonstante/p38704_32_stromausgang_b_zeitkonstante",
     "TIME CONSTANT", kText, -10},
    {23, 5040, kLeft, "p38717_32_stromausgang_b_ctrl_bu/p38717_32_stromausgang_b_ctrl_bu", "SPECIAL FUNCTION",
     kList},
    {24, 5400, kLeft, "s42479_32_stromausgang_b_bu/p38711_32_stromausgang_b_bu_schwelle", "RANGE SETTING B"},
    {25, 5400, kRight, "s42479_32_stromausgang_b_bu/p38712_32_stromausgang_b_bu_hysterese", " 100%"},
    {26, 5760, kLeft, "p23813_32_customer_calibration_point_1/p23813_32_customer_calibration_point_1",
     "4 mA TRIMM", kText, -10},
    {27, 6120, kLeft, "p23814_32_customer_calibration_point_2/p23814_32_customer_calibration_point_2",
     "20 mA TRIMM", kText, -10},
};

// Label1 and DblValBinder are numbered separately, so index 0 occurs twice: Label1 0 at 360 and
// DblValBinder 0 at 3960. The index does not follow the row index here: row 0 stands at 720, but
// Label1 0 at 360. Go by the top value to find the pair a label belongs to; 3600, for example, is
// the limitation with rows 7 and 8.
constexpr BetweenLabel kLabels[] = {
    {"Label1", 0, 4800, 360, 330, "...", 14.25},    {"Label1", 1, 4800, 720, 330, "...", 14.25},
    {"Label1", 2, 4800, 2520, 330, "...", 14.25},   {"Label1", 7, 4800, 3600, 330, "...", 14.25},
    {"DblValBinder", 0, 4800, 3960, 315, " ±", 12}, {"DblValBinder", 15, 4800, 5400, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // Built on the first call and kept until the program ends, which is why a reference can be
    // returned. A change to the table would show in each page created afterwards.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, {.readWrite = {4680, 7800, 2175, 375}});
    return form;
}

OutputPageSetup PageSetup()
{
    // Two sets, one per column, each with six measurement ranges. Both run in the same order, so
    // equal positions share an s-group: the third entries are p42231 on the left and p42230 on the
    // right, both under s42474. Their rows start at 2520 and step by 120, so the sixth stands at
    // 2520 + 5 * 120 = 3120, just above POLARITY at 3240. The label passed last is the " ±" at
    // 5400, between threshold p38711 and hysteresis p38712.
    return {oabim_Current_Out_B_H,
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
            RangeSettingDisplay("p38717_32_stromausgang_b_ctrl_bu/p38717_32_stromausgang_b_ctrl_bu",
                                "s42479_32_stromausgang_b_bu/p38711_32_stromausgang_b_bu_schwelle",
                                {"DblValBinder", 15})};
}

}  // namespace

// The base receives the complete form and setup in one step, so nothing on the page is added in
// the body.
stromausgang_b::stromausgang_b() : OutputPage("stromausgang_b", PageForm(), PageSetup())
{
    Move(0, 0, 9900, 8700);
}

std::shared_ptr<stromausgang_b> stromausgang_b::Make()
{
    // Each call creates a new page, which lives until the last shared_ptr to it is gone.
    return std::make_shared<stromausgang_b>();
}

}  // namespace tolvane
