/*
 * Shows a fixed caption in a bar, with the help panel below it; the form is built once, and the
 * page has no parameter rows.
 */
#include "tolvane/pages/setup/no_contents.h"

#include "tolvane/pages/common/PageRows.h"

namespace tolvane {

namespace {

const platform::FormTable& PageForm()
{
    using namespace PageRows;
    static const platform::FormTable form = {
        Bar(0, 120, 9615, 6735),
        Caption("lblChooseSubParam", 480, 600, 7455, 375),
        Help("ctlParamHelp1", 120, 6960, 1695, 855),
        Site("ctlParamSite"),
    };
    return form;
}

}  // namespace

no_contents::no_contents() : WithPrint("no_contents", PageForm(), {.onlineOrder = true})
{
    SetFont({"Arial", 9});
    Move(0, 0, 9900, 8700);
}

}  // namespace tolvane
