/*
 * Declares a page with a question text and a single entry row, and leaves the behaviour to the
 * WithPrint base it passes the table to.
 */
#include "tolvane/pages/service/Password.h"

#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/service/ServiceRows.h"

namespace tolvane {

namespace {

using platform::Variant;

const platform::FormTable& PageForm()
{
    // The entry's four properties go behind the defaults that ServiceRows::Row sets. Its label
    // width of -50 is a percentage, so label and value share the 2865 twips equally. The table is
    // built once, on the first call.
    static const platform::FormTable form = {
        ServiceRows::Bar(0, 120, 8655, 6255), ServiceRows::Text("lblPwdQuestion", 480, 480, 7815, 255),
        ServiceRows::Row(22, 480, 1200, 2865, "ServicePassword", "SERVICE PWD", -50, 1,
                         {{"ValuePassword", Variant(true)},
                          {"ValueUpperCase", Variant(true)},
                          {"ValueFormat", Variant("0.0##")},
                          {"BackColor", Variant(int32_t{platform::vbWhite})}}),
        PageRows::Help("ctlParamHelp", 4920, 5760, 2415, 495), PageRows::Site("ctlParamSite")};
    return form;
}

}  // namespace

Password::Password() : WithPrint("Password", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 8880, 7140);
}

std::shared_ptr<Password> Password::Make()
{
    return std::make_shared<Password>();
}

}  // namespace tolvane
