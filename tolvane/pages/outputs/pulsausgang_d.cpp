/*
 * Assembles the settings page for pulse output D from constant rows and one label, which become a
 * form table shared by all pages of this class. The setup made for each page lists the rows that
 * replace one another: the two pulse rates, and the volume and mass versions of the unit, the
 * pulse value and the cutoff. PulseOutputPage takes form and setup together with the value for
 * output D, and Move is called afterwards.
 */
#include "tolvane/pages/outputs/pulsausgang_d.h"

#include "tolvane/pages/outputs/PulseFrequencyPages.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

namespace {

// Second members of alternative rows stand 120 twips under the first: the phase-shifted pulse rate
// at 1200 under 1080, the mass unit at 2280 under 2160, the mass cutoff at 3720 under 3600.
constexpr OutputColumn kLeft = OutputColumn::Left;
constexpr OutputColumn kRight = OutputColumn::Right;
// Text rows name their type only to get to the unit width behind it; -20 means 20 % of 4305, or
// 861 twips.
constexpr OutputRowType kText = OutputRowType::Text;
constexpr OutputRowType kList = OutputRowType::List;

// In form order; the mass member of an alternative row stands 120 twips below until it is aligned.
constexpr OutputRow kRows[] = {
    {6, 360, kLeft, "p38828_32_pulsausgang_d_ctrl_signalform/p38828_32_pulsausgang_d_ctrl_signalform",
     "PULSE SHAPE", kList},
    {2, 720, kLeft, "p38826_32_pulsausgang_d_pulslaenge/p38826_32_pulsausgang_d_pulslaenge", "PULSE WIDTH",
     kText, -20},
    {0, 1080, kLeft, "p38843_32_pulsausgang_d_max__pulsrate/p38843_32_pulsausgang_d_max__pulsrate",
     "100% PULSE RATE", kText, -20},
    {7, 1200, kLeft, "p38844_32_puls_d_max__pulsrate_phasenversc/p38844_32_puls_d_max__pulsrate_phasenversc",
     "100% PULSE RATE", kText, -20},
    {1, 1800, kLeft, "p42272_32_messwert_puls_d/p42272_32_messwert_puls_d", "MEASUREMENT", kList},
    {23, 2160, kLeft, "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
     "UNIT VOL/PULSE", kList},
    {24, 2280, kLeft, "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls", "UNIT MASS/PULSE",
     kList},
    {25, 2520, kLeft, "s42431_32_puls_d_pulswertigkeit_volumen/p42293_32_puls_d_pulsgewicht_volumen",
     "PULSE VALUE UNIT", kText, -20},
    {26, 2640, kLeft, "s42432_32_puls_d_pulswertigkeit_masse/p42294_32_puls_d_pulsgewicht_masse",
     "PULSE Value UNIT", kText, -20},
    {19, 3240, kLeft, "p38791_32_pulsausgang_d_ctrl_vorzeichen/p38791_32_pulsausgang_d_ctrl_vorzeichen",
     "POLARITY", kList},
    {3, 3600, kLeft, "s42433_32_puls_d_scheichmenge_volumen/p42275_32_puls_d_smu_schwellw_volumen",
     "LOW FLOW CUTOFF"},
    {4, 3600, kRight, "s42433_32_puls_d_scheichmenge_volumen/p42277_32_puls_d_smu_hysterese_volumen",
     " 100%"},
    {8, 3720, kLeft, "s42434_32_puls_d_schleichmenge_masse/p42276_32_puls_d_smu_schwellw_masse",
     "LOW FLOW CUTOFF"},
    {9, 3720, kRight, "s42434_32_puls_d_schleichmenge_masse/p42278_32_puls_d_smu_hysterese_masse", " 100%"},
    {22, 3960, kLeft, "p38779_32_pulsausgang_d_zeitkonstante/p38779_32_pulsausgang_d_zeitkonstante",
     "TIME CONSTANT", kText, -20},
    {5, 4320, kLeft, "p38830_32_pulsausgang_d_ausgang/p38830_32_pulsausgang_d_ausgang", "INVERT SIGNAL",
     kList},
    {10, 4680, kLeft, "p38829_32_pulsausgang_d_ctrl_synchronisati/p38829_32_pulsausgang_d_ctrl_synchronisati",
     "PHASE SHIFT W.R.T. B", kList},
};

// The label starts at 4920, between the end of the left column at 4665 and the default start of
// the right one at 5160. It is placed once, on the volume cutoff row.
constexpr BetweenLabel kLabels[] = {
    {"DblValBinder", 0, 4920, 3600, 315, " ±", 12},
};

const platform::FormTable& PageForm()
{
    // The static keeps one table for the whole run, and the reference handed out remains valid
    // after the page that first asked for it is gone.
    static const platform::FormTable form =
        OutputRows::Form(kRows, kLabels, PulseOutputPlaces({3720, 7320, 2175, 495}));
    return form;
}

OutputPageSetup PageSetup()
{
    // The first list switches between the normal and the phase-shifted pulse rate, the other four
    // between volume and mass. The left and right cutoff values have separate lists, and both must
    // keep volume first so that the pairs match. The last field stays empty, as only output B's
    // pages pass a phase-shift display.
    return {oabim_Pulse_Freq_D_H,
            {
                {"p38843_32_pulsausgang_d_max__pulsrate/p38843_32_pulsausgang_d_max__pulsrate",
                 "p38844_32_puls_d_max__pulsrate_phasenversc/p38844_32_puls_d_max__pulsrate_phasenversc"},
                {"p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
                 "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls"},
                {"s42431_32_puls_d_pulswertigkeit_volumen/p42293_32_puls_d_pulsgewicht_volumen",
                 "s42432_32_puls_d_pulswertigkeit_masse/p42294_32_puls_d_pulsgewicht_masse"},
                {"s42433_32_puls_d_scheichmenge_volumen/p42275_32_puls_d_smu_schwellw_volumen",
                 "s42434_32_puls_d_schleichmenge_masse/p42276_32_puls_d_smu_schwellw_masse"},
                {"s42433_32_puls_d_scheichmenge_volumen/p42277_32_puls_d_smu_hysterese_volumen",
                 "s42434_32_puls_d_schleichmenge_masse/p42278_32_puls_d_smu_hysterese_masse"},
            },
            std::nullopt};
}

}  // namespace

// The base class is complete before the body runs, so Move acts on a page that already has its
// form and setup.
pulsausgang_d::pulsausgang_d()
    : PulseOutputPage("pulsausgang_d", PageForm(), PageSetup(), VeltrumDataModel_2::PulseOutput::D)
{
    Move(0, 0, 9900, 8700);
}

// Each page is a separate object with shared ownership, and the last pointer to it destroys it.
std::shared_ptr<pulsausgang_d> pulsausgang_d::Make()
{
    return std::make_shared<pulsausgang_d>();
}

}  // namespace tolvane
