/*
 * Shows an empty bar with the help panel below it; the form is built once, and the page itself
 * adds no parameter rows.
 */
#include "tolvane/pages/setup/quick_setup.h"

#include "tolvane/pages/common/PageRows.h"

namespace tolvane {

namespace {

const platform::FormTable& PageForm()
{
    using namespace PageRows;
    static const platform::FormTable form = {
        Bar(0, 0, 7215, 5295),
        Help("ctlParamHelp1", 120, 5400, 1695, 855),
        Site("ctlParamSite"),
    };
    return form;
}

}  // namespace

quick_setup::quick_setup() : WithPrint("quick_setup", PageForm(), {.onlineOrder = true})
{
    SetFont({"Arial", 9});
    Move(0, 0, 7590, 8700);
}

}  // namespace tolvane
