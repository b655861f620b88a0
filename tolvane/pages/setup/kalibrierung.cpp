/*
 * Lays out the calibration page of the sensor, where the nominal size has two rows, one for a
 * typed value and one for a table choice. The form is built once from the row table and handed to
 * SensorPage with the calibration block. The two rows start at different tops, and LastSetUpStep
 * puts them on one line.
 */
#include "tolvane/pages/setup/kalibrierung.h"

#include <cmath>

#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/setup/SetupRows.h"

namespace tolvane {

namespace {

// This tag and the next serve the table and the lookup in LastSetUpStep alike, so both must keep
// using the constants.
constexpr const char* kNominalSizeValue = "p33017_32_nennweite/p33017_32_nennweite";
constexpr const char* kNominalSizeTable =
    "p33019_32_nennweite_tabelleneingabe/p33019_32_nennweite_tabelleneingabe";

// Rows 6 and 8 are left empty on purpose: their gaps group the rows.
constexpr SetupRow kRows[] = {
    {1, 360, kNominalSizeValue, kText, -25},
    {0, 480, kNominalSizeTable, kList},
    {2, 720, "p33139_32_auswahl_gk/p33139_32_auswahl_gk", kList},
    {3, 1080, "p33129_32_geberkonstante/p33129_32_geberkonstante", kText},
    {4, 1440, "p33130_32_geberkonstantel/p33130_32_geberkonstantel", kText},
    {5, 1800, "p33132_32_spulenwiderstand/p33132_32_spulenwiderstand", kText, -25},
    {7, 2520, "s42402_32_dichte/p33133_32_dichtefaktor", kText, -25},
    {14, 2880, "s42486_32_vorgabe_leitfaehigkeit/p1105_32_aktuelle_leitfaehigkeit", kText, -25},
    {9, 3600, "p33127_32_auswahl_elektrodenanzahl/p33127_32_auswahl_elektrodenanzahl", kList},
    {10, 3960, "p33097_32_m_takt/p33097_32_m_takt", kList},
    {11, 4320, "p33098_32_einschwingzeit/p33098_32_einschwingzeit", kList},
    {12, 4680, "p33150_32_einschwingzeitwert/p33150_32_einschwingzeitwert", kText, -25},
    {13, 5040, "p33096_32_netzfrequenz/p33096_32_netzfrequenz", kList},
};

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {Bar(0, 0, 9615, 6495), Bar(1, 6570, 9615, 2235)};
    AppendSetupRows(form, kRows, {.left = 360, .width = 4095, .labelWidth = -50});
    form.push_back(ReadWrite("ctlReadWrite1", 5520, 5880, 2535, 495));
    form.push_back(Area("ctlOrientationArea", 150, 6720, 9570, 1935));
    form.push_back(Help("ctlParamHelp1", 7200, 6000, 2415, 495));
    form.push_back(Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

kalibrierung::kalibrierung() : SensorPage("kalibrierung", PageForm(), SensorBlock::Calibration)
{
    // The height matches the lower edge of the second bar: 6570 + 2235 = 8805.
    Move(0, 0, 9870, 8805);
}

void kalibrierung::LastSetUpStep()
{
    // Reads the value row's current top instead of repeating the 360 of the table, so the table
    // row follows if the value row has been moved. Top is rounded to the nearest whole twip before
    // it is narrowed; int16_t holds up to 32767, far beyond the page's height. In the design
    // places, the table row goes from 480 to 360.
    const auto top =
        static_cast<int16_t>(std::lround(FindControlByParameterTag(kNominalSizeValue, Controls()).Top()));
    FindControlByParameterTag(kNominalSizeTable, Controls()).SetTop(top);
}

}  // namespace tolvane
