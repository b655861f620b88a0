/*
 * Creates the settings page for pulse output B from constant tables. The rows and the single label
 * become a form table that all pages of this class share, and every page gets its own setup with
 * the volume and mass rows that replace each other. The setup also holds a phase-shift display
 * that names the label, since B can follow output D. PulseOutputPage receives all of this along
 * with the value for output B.
 */
#include "tolvane/pages/outputs/pulsausgang_b.h"

#include "tolvane/pages/outputs/PulseFrequencyPages.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// The indexes are this page's own and do not match output A's: the pulse shape is row 10 here and
// row 6 there. Code that addresses a row by index therefore cannot be carried over from one page
// to the other.
constexpr OutputColumn kLeft = OutputColumn::Left;
// The right cutoff values pair with left rows by top and first tag part, not by index: row 3
// belongs to row 15 under s42482, row 8 to row 4 under s42483.
constexpr OutputColumn kRight = OutputColumn::Right;
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the mass member of an alternative row stands 120 twips below until it is aligned.
constexpr OutputRow kRows[] = {
    {10, 360, kLeft, "p38803_32_pulsausgang_b_ctrl_signalform/p38803_32_pulsausgang_b_ctrl_signalform",
     "PULSE SHAPE", kList},
    {6, 720, kLeft, "p38801_32_pulsausgang_b_pulslaenge/p38801_32_pulsausgang_b_pulslaenge", "PULSE WIDTH",
     kText, -20},
    {2, 1080, kLeft, "p38818_32_pulsausgang_b_max__pulsrate/p38818_32_pulsausgang_b_max__pulsrate",
     "100% PULSE RATE", kText, -20},
    {0, 1800, kLeft, "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b", "MEASUREMENT", kList},
    {1, 2160, kLeft, "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
     "UNIT VOL/PULSE", kList},
    {11, 2280, kLeft, "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls", "UNIT MASS/PULSE",
     kList},
    {12, 2520, kLeft, "s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
     "PULSE VALUE UNIT", kText, -20},
    {13, 2640, kLeft, "s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse",
     "PULSE Value UNIT", kText, -20},
    {14, 3240, kLeft, "p38716_32_stromausgang_b_ctrl_vorzeichen/p38716_32_stromausgang_b_ctrl_vorzeichen",
     "POLARITY", kList},
    {15, 3600, kLeft, "s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
     "LOW FLOW CUTOFF"},
    {3, 3600, kRight, "s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen",
     " 100%"},
    {4, 3720, kLeft, "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse",
     "LOW FLOW CUTOFF"},
    {8, 3720, kRight, "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse", " 100%"},
    {9, 3960, kLeft, "p38754_32_pulsausgang_b_zeitkonstante/p38754_32_pulsausgang_b_zeitkonstante",
     "TIME CONSTANT", kText, -20},
    {16, 4320, kLeft, "p38301_32_statusausgang_b_signal/p38301_32_statusausgang_b_signal", "INVERT SIGNAL",
     kList},
    {5, 4680, kLeft, "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung", "SPEC FUNC",
     kList},
};

// PageSetup refers to this label by the same name and index, so the two must change together.
constexpr BetweenLabel kLabels[] = {
    {"DblValBinder", 0, 4920, 3600, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // The initialiser runs once, on the first call, and is guarded against several threads
    // entering it together.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, PulseOutputPlaces({4080, 7320, 2295, 375}));
    return form;
}

OutputPageSetup PageSetup()
{
    // Volume comes first and mass second in every list. The unit tags p42192 and p42191 are the
    // same on the pulse pages of A, B and D, while the pulse value and cutoff tags belong to this
    // output. The display takes the label by name and index because a label has no tag.
    return {oabim_Pulse_Freq_B_H,
            {
                {"p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
                 "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls"},
                {"s42480_32_puls_a_pulswertigkeit_volumen/p42297_32_puls_b_pulsgewicht_volumen",
                 "s42481_32_puls_b_pulswertigkeit_masse/p42298_32_puls_b_pulsgewicht_masse"},
                {"s42482_32_puls_b_scheichmenge_volumen/p42393_32_puls_b_smu_schwellw_volumen",
                 "s42483_32_puls_b_schleichmenge_masse/p42394_32_puls_b_smu_schwellw_masse"},
                {"s42482_32_puls_b_scheichmenge_volumen/p42395_32_puls_b_smu_hysterese_volumen",
                 "s42483_32_puls_b_schleichmenge_masse/p42396_32_puls_b_smu_hysterese_masse"},
            },
            PhaseShiftBDisplay({{"DblValBinder", 0}})};
}

}  // namespace

// PulseOutput::B has to agree with the output whose tags fill the tables above.
pulsausgang_b::pulsausgang_b()
    : PulseOutputPage("pulsausgang_b", PageForm(), PageSetup(), VeltrumDataModel_2::PulseOutput::B)
{
    Move(0, 0, 9870, 8700);
}

// Returns a new page on each call; if memory runs out it throws instead of returning null.
std::shared_ptr<pulsausgang_b> pulsausgang_b::Make()
{
    return std::make_shared<pulsausgang_b>();
}

}  // namespace tolvane
