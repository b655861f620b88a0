/*
 * Describes a page without identification rows: a fixed table for the base class, and an
 * orientation area whose chain is set by ConfigureOrientationArea.
 */
#include "tolvane/pages/samples/ctlSimulation.h"

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/samples/SampleOrientation.h"
#include "tolvane/widgets/ctlOrientationArea.h"

namespace tolvane {

namespace {

const platform::FormTable& PageForm()
{
    using namespace PageRows;
    // The area, from 6720 to 7695, lies within bar 1, which runs from 6120 to 8295; the help
    // control at 8400 sits below the bar.
    static const platform::FormTable form = {
        Bar(0, 0, 8535, 5895),
        Bar(1, 6120, 8535, 2175),
        ReadWrite("ctlReadWrite", 5040, 7920, 2655, 495),
        Area("ctlOrientationArea", 240, 6720, 7095, 975),
        Help("ctlParamHelp", 2520, 8400, 1215, 375),
        Site("ctlParamSite"),
    };
    return form;
}

}  // namespace

ctlSimulation::ctlSimulation()
    : WithReadWrite("ctlSimulation", PageForm(), {.layout = BarLayout::Sample, .collectParameters = false})
{
    Move(0, 0, 8895, 9105);
}

std::shared_ptr<ctlSimulation> ctlSimulation::Make()
{
    return std::make_shared<ctlSimulation>();
}

void ctlSimulation::ConfigureOrientationArea()
{
    // With true, slot 3 is highlighted and slot 7 stays normal.
    ConfigureSampleArea(dynamic_cast<ctlOrientationArea&>(*OrientationArea()), true);
}

}  // namespace tolvane
