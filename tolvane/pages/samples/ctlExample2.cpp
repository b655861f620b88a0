/*
 * Describes a page as one shared row table that the constructor gives to its base, and fills the
 * page's orientation area through ConfigureSampleArea when ConfigureOrientationArea is called.
 */
#include "tolvane/pages/samples/ctlExample2.h"

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/samples/IdentityRows.h"
#include "tolvane/pages/samples/SampleOrientation.h"
#include "tolvane/widgets/ctlOrientationArea.h"

namespace tolvane {

namespace {

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {Bar(0, 0, 7575, 2415), Bar(1, 2490, 7575, 3855), Bar(2, 6480, 7575, 2175)};
    AppendIdentityRows(form);
    form.push_back(ReadWrite("ctlReadWrite1", 480, 6000, 2535, 495));
    // The area has to stay inside bar 2: it runs from 6600 to 8535, the bar from 6480 to 8655.
    form.push_back(Area("ctlOrientationArea1", 120, 6600, 7215, 1935));
    form.push_back(Help("ctlParamHelp1", 3240, 5640, 1095, 495));
    form.push_back(Site("ctlParamSite1"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

ctlExample2::ctlExample2() : WithReadWrite("ctlExample2", PageForm(), {.layout = BarLayout::Sample})
{
    SetFont({"Arial", 9});
    Move(0, 0, 7800, 8850);
}

std::shared_ptr<ctlExample2> ctlExample2::Make()
{
    return std::make_shared<ctlExample2>();
}

void ctlExample2::ConfigureOrientationArea()
{
    // The cast is to a reference, so a control of another type throws std::bad_cast. With false,
    // slot 7 is highlighted and slot 3 stays normal.
    ConfigureSampleArea(dynamic_cast<ctlOrientationArea&>(*OrientationArea()), false);
}

}  // namespace tolvane
