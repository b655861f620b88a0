/*
 * Builds the page's rows once and hands them to the WithReadWrite base together with the layout
 * options, then sets the page's font and its 12000 by 12000 size.
 */
#include "tolvane/pages/samples/ctlExample1.h"

#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/samples/IdentityRows.h"

namespace tolvane {

namespace {

platform::FormTable MakeForm()
{
    using namespace PageRows;
    // Tops and heights are tied together: bar 0 ends at 2415, so bar 1 at 2490 leaves 75 twips
    // between them.
    platform::FormTable form = {Bar(0, 0, 7575, 2415), Bar(1, 2490, 7575, 3855)};
    AppendIdentityRows(form);
    form.push_back(ReadWrite("ctlReadWrite1", 480, 6000, 2055, 375));
    form.push_back(Help("ctlParamHelp1", 3240, 5640, 1095, 495));
    form.push_back(Site("ctlParamSite1"));
    return form;
}

const platform::FormTable& PageForm()
{
    // Built on the first call and then shared by every instance.
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

ctlExample1::ctlExample1()
    : WithReadWrite("ctlExample1", PageForm(),
                    {.nestedControlPass = false, .layout = BarLayout::WidthsOnly, .layoutAtSetUp = false})
{
    SetFont({"Arial", 9});
    Move(0, 0, 12000, 12000);
}

std::shared_ptr<ctlExample1> ctlExample1::Make()
{
    return std::make_shared<ctlExample1>();
}

}  // namespace tolvane
