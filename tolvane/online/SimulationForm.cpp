/*
 * Builds the form table of the output simulation once and hands out the same table on each call.
 * Two constant arrays drive it: one gives the parameter rows, the other the Start and Stop
 * buttons. Both kinds of row are placed in the panel, which enters the table ahead of them. The
 * indexes given to the controls tie a button to its entry in SimulationTerminals.
 */
#include "tolvane/online/SimulationForm.h"

#include <string>

#include "tolvane/online/OnlineFormRows.h"
#include "tolvane/online/SimulationTerminals.h"

namespace tolvane {

namespace {

using platform::ControlKind;
using platform::Variant;
namespace rows = OnlineFormRows;

// The index is the control's place in the ctlParameter1 array and does not follow the screen
// order: the flow speed has 20 but comes first. The tag equals a valueTag in the map of
// SimulationTerminals, so a change to one must be made in both.
struct ValueRow {
    int index;
    float top;  // before the rows of a terminal are aligned
    const char* tag;
    const char* label;
    // 1 for the current, frequency, pulse and flow rows, 3 for the status, limit and control rows.
    int32_t controlType;
};

// In screen order.
constexpr ValueRow kRows[] = {
    {20, 360, "simulation_flow_speed", "SIM_FLOW_SPEED", 1},
    {13, 720, "simulation_volume_flow", "SIM_VOL_FLOW", 1},
    {21, 1440, "simulation_current_a", "SIM_CURR_A", 1},
    {22, 1560, "simulation_frequency_a", "SIM_FREQ_A", 1},
    {23, 1680, "simulation_pulse_a", "SIM_PULS_A", 1},
    {24, 1800, "simulation_status_a", "SIM_STAT_A", 3},
    {25, 1920, "simulation_limit_a", "SIM_LIMIT_A", 3},
    {26, 2040, "simulation_control_a", "SIM_CONTROL_A", 3},
    {0, 2400, "simulation_current_b", "SIM_CURR_B", 1},
    {1, 2520, "simulation_frequency_b", "SIM_FREQ_B", 1},
    {16, 2640, "simulation_pulse_b", "SIM_PULS_B", 1},
    {6, 2760, "simulation_status_b", "SIM_STATUS_B", 3},
    {17, 2880, "simulation_limit_b", "SIM_LIMIT_B", 3},
    {7, 3000, "simulation_control_b", "SIM_STEUER_B", 3},
    {10, 3360, "simulation_current_c", "SIM_CURR_C", 1},
    {8, 3480, "simulation_status_c", "SIM_STATUS_C", 3},
    {11, 3600, "simulation_limit_c", "SIM_LIMIT_C", 3},
    {18, 3960, "simulation_frequency_d", "SIM_FREQ_D", 1},
    {19, 4080, "simulation_pulse_d", "SIM_PULS_D", 1},
    {9, 4200, "simulation_status_d", "SIM_STATUS_D", 3},
    {12, 4320, "simulation_limit_d", "SIM_LIMIT_D", 3},
};

// The tops of a pair are 120 apart and a button is 315 high, so the two overlap where both are
// shown at these positions.
struct ButtonRow {
    float startTop, stopTop;
    const char* startCaption;
    const char* stopCaption;
};

// By index: terminals A to D, then the flow speed and the volume flow.
constexpr ButtonRow kButtons[SimulationTerminals::kButtons] = {
    {1440, 1560, "START_SIM_A", "STOP_SIM_A"}, {1800, 1920, "START_SIM_B", "STOP_SIM_B"},
    {2160, 2280, "START_SIM_C", "STOP_SIM_C"}, {2520, 2640, "START_SIM_D", "STOP_SIM_D"},
    {360, 480, "START_SIM_A", "STOP_SIM_A"},   {720, 840, "START_SIM_A", "STOP_SIM_A"},
};

// Puts the button in a column right of the values: those end at 360 + 4500 = 4860, the buttons
// start at 5160.
platform::FormRow Button(const char* name, int index, float top, const char* caption)
{
    return {ControlKind::CommandButton,     name, index, "BackPanel", 5160, top, 2000, 315,
            {{"Caption", Variant(caption)}}};
}

platform::FormTable Build()
{
    platform::FormTable form = {
        rows::Headline(9015, 375),
        {ControlKind::PictureBox,
         "BackPanel",
         -1,
         "",
         120,
         480,
         8775,
         4935,
         {{"BackColor", Variant(int32_t{0xFFFFFF})}, {"BorderStyle", Variant(int32_t{0})}}},
    };
    // A fifth of the row for the unit: a tenth cuts flow units such as "m³/min".
    for (const ValueRow& r : kRows) {
        // Negative widths are shares of the row in percent: -20 is the fifth named above, 900 of
        // 4500.
        platform::FormRow row = rows::Parameter("ctlParameter1", r.index, 360, r.top, 4500, 315, r.tag,
                                                {{"ControlType", Variant(r.controlType)},
                                                 {"LabelWidth", Variant(int32_t{-45})},
                                                 {"UnitWidth", Variant(int32_t{-20})},
                                                 {"LabelText", Variant(r.label)}});
        row.container = "BackPanel";
        form.push_back(std::move(row));
    }
    // The qualified kButtons is the count, the plain one the array it sizes. A surplus entry does
    // not compile, but a missing one would leave null captions. Start and Stop get the same index,
    // which pairs them.
    for (int i = 0; i < SimulationTerminals::kButtons; ++i)
        form.push_back(Button("CmdStartSimulation", i, kButtons[i].startTop, kButtons[i].startCaption));
    for (int i = 0; i < SimulationTerminals::kButtons; ++i)
        form.push_back(Button("CmdStopSimulation", i, kButtons[i].stopTop, kButtons[i].stopCaption));
    platform::FormRow help = rows::ParamHelp(5400, 3240);
    help.width = 2415;
    help.height = 495;
    form.push_back(std::move(help));
    form.push_back(rows::ParamSite());
    return form;
}

}  // namespace

const platform::FormTable& SimulationForm()
{
    // Built on the first call; the reference stays valid until the program ends.
    static const platform::FormTable form = Build();
    return form;
}

}  // namespace tolvane
