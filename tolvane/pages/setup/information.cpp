/*
 * Lays out a sensor page with two list rows and a serial number under a bold heading. MakeForm
 * joins the row table with the heading, a hidden second heading and the standard controls, and
 * PageForm builds that form once. SensorPage gets it with the sensor block and does the rest.
 */
#include "tolvane/pages/setup/information.h"

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/setup/SetupRows.h"

namespace tolvane {

namespace {

// The two lists carry the value settings 1 + 4 = 5; the serial number, the only text row, adds
// kFormat and has 7.
constexpr SetupRow kRows[] = {
    {4, 600, "p33110_32_auskleidung/p33110_32_auskleidung", kList, 0, false, kUpper | kTextColor},
    {0, 960, "p33111_32_elektrodenmaterial/p33111_32_elektrodenmaterial", kList, 0, false,
     kUpper | kTextColor},
    {2, 1320, "p32515_32_seriennummer_sensor/p32515_32_seriennummer_sensor", kText, 0, false,
     kUpper | kFormat | kTextColor},
};

platform::FormTable MakeForm()
{
    using namespace PageRows;
    // The first bar ends at 6855 and the second starts at 6930, which leaves 75 twips between
    // them.
    platform::FormTable form = {Bar(0, 0, 9615, 6855), Bar(1, 6930, 9615, 1875)};
    AppendSetupRows(form, kRows, {.left = 360, .width = 6195, .labelWidth = -40});
    form.push_back(SetupLabel("lblINFO_SENSOR", "lblINFO_SENSOR", 360, 240, 3135, 315, 9.75, true));
    // Below the bars and never shown; it keeps its dictionary caption like the heading.
    form.push_back(SetupLabel("lblINFO_SENSOR_ELECTRONIC", "lblINFO_SENSOR_ELECTRONIC", 240, 8280, 3135, 315,
                              9.75, true, false));
    form.push_back(ReadWrite("ctlReadWrite1", 5520, 6240, 2535, 495));
    form.push_back(Area("ctlOrientationArea", 150, 7080, 9570, 1935));
    form.push_back(Help("ctlParamHelp1", 7200, 6240, 2415, 495));
    form.push_back(Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

information::information() : SensorPage("information", PageForm(), SensorBlock::Sensor)
{
    Move(0, 0, 9855, 8700);
}

}  // namespace tolvane
