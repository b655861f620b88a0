/*
 * Builds the row table of a window that lists measured values in three headed sections, split by
 * two separator bars. The frame rows are written out by hand, while the value rows come from kRows
 * through one loop that gives them the same left edge, size and control type. A further value
 * therefore needs only an entry in kRows and enough room in its section. The table is built once
 * and shared by later callers.
 */
#include "tolvane/online/MeasuredValueTableForm.h"

#include "tolvane/online/OnlineFormRows.h"

namespace tolvane {

namespace {

using platform::ControlKind;
using platform::Variant;
namespace rows = OnlineFormRows;

// Name and index together identify a control: index 0 occurs in both ctlParameter and
// ctlParameter1. Within one name an index may appear once only, and it does not follow the screen
// order. ctlParameter uses 0 to 16 without a hole, so 17 is its next free index.
struct Row {
    const char* name;
    int index;
    float top;
    // Group and element joined by a slash; the two parts may be equal, as for the counters.
    const char* tag;
    const char* label;
};

// In screen order; the counter rows of one line share a top after AlignCounterRows.
constexpr Row kRows[] = {
    {"ctlParameter", 7, 960, "TC_flow_velocity/observe_flow_velocity", "Value1"},
    {"ctlParameter", 0, 1320, "TC_volume_flow/observe_volume_flow", "Value2"},
    {"ctlParameter", 1, 1680, "TC_mass_flow/observe_mass_flow", "Value3"},
    {"ctlParameter", 3, 2040, "TC_current_output_A/observe_current_output", "CURRENT OUTPUT A"},
    {"ctlParameter", 15, 2400, "TC_current_output_B/observe_current_output", "CURRENT OUTPUT B"},
    {"ctlParameter", 16, 2760, "TC_current_output_C/observe_current_output", "CURRENT OUTPUT C"},
    {"ctlParameter", 6, 4320, "TC_Counter_B_Volume/TC_Counter_B_Volume", "Counter B Vol"},
    {"ctlParameter", 8, 4320, "TC_Counter_B_Mass/TC_Counter_B_Mass", "Counter B Mass"},
    {"ctlParameter", 9, 4320, "TC_Counter_C_Volume/TC_Counter_C_Volume", "Counter C Vol"},
    {"ctlParameter", 10, 4320, "TC_Counter_C_Mass/TC_Counter_C_Mass", "Counter C Mass"},
    {"ctlParameter", 4, 4680, "TC_Counter_D_Volume/TC_Counter_D_Volume", "Counter D Vol"},
    {"ctlParameter", 5, 4680, "TC_Counter_D_Mass/TC_Counter_D_Mass", "Counter D Mass"},
    {"ctlParameter", 13, 5040, "TC_Counter_A_Volume/TC_Counter_A_Volume", "Counter A Vol"},
    {"ctlParameter", 14, 5040, "TC_Counter_A_Mass/TC_Counter_A_Mass", "Counter A Mass"},
    {"ctlParameter", 12, 6600, "TC_conductivity/observe_conductivity", "Value7"},
    {"ctlParameter", 11, 6960, "TC_coil_temperature/observe_coil_temperature", "Value5"},
    {"ctlParameter", 2, 7320, "TC_electronic_temperature/observe_electronic_temperature", "Value4"},
    {"ctlParameter1", 5, 7680, "p1081_12_lintestwert/p1081_12_lintestwert", "ACT. LIN"},
    {"ctlParameter1", 7, 8040, "p1088_12_la_fsumschsign/p1088_12_la_fsumschsign", "ACT. FLOW PROFILE"},
    {"ctlParameter1", 4, 8400, "p1091_12_rauschpegel/p1091_12_rauschpegel", "ACT ELECTR NOISE"},
    {"ctlParameter1", 0, 8760, "ElektrodenspgKl2/observe_ElektrodenspgKl2", "TERMINAL 2 DC"},
    {"ctlParameter1", 1, 9120, "ElektrodenspgKl3/observe_ElektrodenspgKl3", "TERMINAL 3 DC"},
};

// Tops and heights keep the sections apart. The last flow row ends at 2760 + 315 = 3075, before
// the bar at 3360; the last counter row ends at 5355, before the bar at 5640; the last diagnosis
// row ends at 9435, before the button area at 9720.
platform::FormTable Build()
{
    platform::FormTable form = {
        rows::Headline(8895, 375),
        rows::ObserveBack(480, 9135, 10095),
        rows::DeviceImage(),
        rows::Heading("lblMeasuredValues", 315, 4335, 375, 12.75),
        {ControlKind::Shape,
         "ShapeSeparator",
         0,
         "ObserveBack",
         0,
         3360,
         9135,
         90,
         {{"FillStyle", Variant(int32_t{0})},
          {"FillColor", Variant(int32_t{0xF1E1CB})},
          {"BorderStyle", Variant(int32_t{0})}}},
        rows::Heading("lblCounterValues", 3720, 4335, 375, 12.75),
        {ControlKind::Shape,
         "ShapeSeparator",
         1,
         "ObserveBack",
         0,
         5640,
         9135,
         90,
         {{"FillStyle", Variant(int32_t{0})},
          {"FillColor", Variant(int32_t{0xF1E1CB})},
          {"BorderStyle", Variant(int32_t{0})}}},
        rows::Heading("lblDiagnosisValues", 6000, 4335, 375, 12.75),
        rows::ShapeForButtons(9720, 9135, 90),
    };
    // Lines are 360 apart and rows 315 high, which leaves 45 between them. Because the left edge
    // is the same for each row, counters with an equal top, such as the four at 4320, lie exactly
    // on one another in this table.
    for (const Row& r : kRows)
        form.push_back(rows::Parameter(r.name, r.index, 1320, r.top, 6000, 315, r.tag,
                                       {{"ControlType", Variant(int32_t{1})},
                                        {"LabelWidth", Variant(int32_t{-44})},
                                        {"LabelText", Variant(r.label)}}));
    form.push_back(rows::ParamHelp(2160, 10800));
    form.push_back(rows::ParamSite());
    return form;
}

}  // namespace

const platform::FormTable& MeasuredValueTableForm()
{
    // Initialised on first use; the returned reference stays valid for the rest of the program.
    static const platform::FormTable form = Build();
    return form;
}

}  // namespace tolvane
