/*
 * Puts together the settings page for pulse output A. Constant rows and one label give a form
 * table that is built once and shared, and each page adds a setup listing the volume and mass rows
 * that take turns in one place. Both go to PulseOutputPage together with the value that says which
 * pulse output the page serves. The tags in the setup repeat those of the rows and must stay
 * identical to them.
 */
#include "tolvane/pages/outputs/pulsausgang_a.h"

#include "tolvane/pages/outputs/PulseFrequencyPages.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// The unit and value rows exist twice in this column, volume first and mass 120 twips lower: 2160
// and 2280 for the unit, 2520 and 2640 for the pulse value.
constexpr OutputColumn kLeft = OutputColumn::Left;
// Used only for the second value of the low-flow cutoff, once for volume at 3600 and once for mass
// at 3720.
constexpr OutputColumn kRight = OutputColumn::Right;
// Needed in a row only when a unit width follows; -20 gives the unit 861 of the 4305 twips.
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the mass member of an alternative row stands 120 twips below until it is aligned.
constexpr OutputRow kRows[] = {
    {6, 360, kLeft, "p38103_32_pulsausgang_a_ctrl_signalform/p38103_32_pulsausgang_a_ctrl_signalform",
     "PULSE SHAPE", kList},
    {2, 720, kLeft, "p38101_32_pulsausgang_a_pulslaenge/p38101_32_pulsausgang_a_pulslaenge", "PULSE WIDTH",
     kText, -20},
    {0, 1080, kLeft, "p38118_32_pulsausgang_a_max__pulsrate/p38118_32_pulsausgang_a_max__pulsrate",
     "100% PULSE RATE", kText, -20},
    {1, 1800, kLeft, "p42273_32_messwert_puls_a/p42273_32_messwert_puls_a", "MEASUREMENT", kList},
    {23, 2160, kLeft, "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
     "UNIT VOL/PULSE", kList},
    {24, 2280, kLeft, "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls", "UNIT MASS/PULSE",
     kList},
    {25, 2520, kLeft, "s42455_32_puls_a_pulswertigkeit_volumen/p42295_32_puls_a_pulsgewicht_volumen",
     "PULSE VALUE UNIT", kText, -20},
    {26, 2640, kLeft, "s42456_32_puls_a_pulswertigkeit_masse/p42296_32_puls_a_pulsgewicht_masse",
     "PULSE Value UNIT", kText, -20},
    {19, 3240, kLeft, "p38016_32_stromausgang_a_ctrl_vorzeichen/p38016_32_stromausgang_a_ctrl_vorzeichen",
     "POLARITY", kList},
    {3, 3600, kLeft, "s42457_32_puls_a_scheichmenge_volumen/p42387_32_puls_a_smu_schwellw_volumen",
     "LOW FLOW CUTOFF"},
    {4, 3600, kRight, "s42457_32_puls_a_scheichmenge_volumen/p42389_32_puls_a_smu_hysterese_volumen",
     " 100%"},
    {8, 3720, kLeft, "s42458_32_puls_a_schleichmenge_masse/p42388_32_puls_a_smu_schwellw_masse",
     "LOW FLOW CUTOFF"},
    {9, 3720, kRight, "s42458_32_puls_a_schleichmenge_masse/p42390_32_puls_a_smu_hysterese_masse", " 100%"},
    {22, 3960, kLeft, "p38054_32_pulsausgang_a_zeitkonstante/p38054_32_pulsausgang_a_zeitkonstante",
     "TIME CONSTANT", kText, -20},
    {5, 4320, kLeft, "p38251_32_statusausgang_a_signal/p38251_32_statusausgang_a_signal", "INVERT SIGNAL",
     kList},
};

// The volume and mass cutoff pairs have this single label between them; it stands at 3600, the top
// of the volume pair.
constexpr BetweenLabel kLabels[] = {
    {"DblValBinder", 0, 4920, 3600, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // Built on first use and kept until the program ends, so all pages of this class refer to the
    // same table.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, PulseOutputPlaces({3960, 7320, 2415, 375}));
    return form;
}

OutputPageSetup PageSetup()
{
    // Each list is one alternative row with its volume tag first and its mass tag second. The
    // cutoff needs two lists, one for its left value and one for its right value. The last field
    // is empty because this page has no phase-shift display.
    return {oabim_Pulse_Freq_A_H,
            {
                {"p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
                 "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls"},
                {"s42455_32_puls_a_pulswertigkeit_volumen/p42295_32_puls_a_pulsgewicht_volumen",
                 "s42456_32_puls_a_pulswertigkeit_masse/p42296_32_puls_a_pulsgewicht_masse"},
                {"s42457_32_puls_a_scheichmenge_volumen/p42387_32_puls_a_smu_schwellw_volumen",
                 "s42458_32_puls_a_schleichmenge_masse/p42388_32_puls_a_smu_schwellw_masse"},
                {"s42457_32_puls_a_scheichmenge_volumen/p42389_32_puls_a_smu_hysterese_volumen",
                 "s42458_32_puls_a_schleichmenge_masse/p42390_32_puls_a_smu_hysterese_masse"},
            },
            std::nullopt};
}

}  // namespace

// The enum value and the tables must name the same output; the compiler does not compare them.
pulsausgang_a::pulsausgang_a()
    : PulseOutputPage("pulsausgang_a", PageForm(), PageSetup(), VeltrumDataModel_2::PulseOutput::A)
{
    Move(0, 0, 9885, 8700);
}

std::shared_ptr<pulsausgang_a> pulsausgang_a::Make()
{
    return std::make_shared<pulsausgang_a>();
}

}  // namespace tolvane
