/*
 * Builds the special functions page as three bars with a heading each: resets, backup and
 * passwords. MakeForm adds the bars first, then headings and remarks, then the parameter rows and
 * the page's own controls. Commands go through a local helper that fixes their column, while the
 * entries call ServiceRows::Row directly. PageForm builds the table once for all instances.
 */
#include "tolvane/pages/service/sonderfunktionen.h"

#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/service/ServiceRows.h"

namespace tolvane {

namespace {

using platform::Variant;

// Inside MakeForm this function hides ServiceRows::Command despite the using directive, because
// the unnamed namespace is searched first. The five-twips-and-text form therefore needs its
// qualified name.
platform::FormRow Command(int index, platform::Twips top, const char* tag, const char* label)
{
    return ServiceRows::Command(index, 360, top, 4320, tag, label);
}

platform::FormTable MakeForm()
{
    using namespace ServiceRows;
    // Each bar starts 105 twips after the one before: bar 0 ends at 1815 and bar 1 starts at 1920;
    // bar 1 ends at 5775 and bar 2 starts at 5880. The headings use the bars' tops, so both have
    // to be moved together.
    platform::FormTable form = {Bar(0, 120, 9615, 1695), Bar(1, 1920, 9615, 3855), Bar(2, 5880, 9615, 1695)};
    form.push_back(Heading("lblReset", 360, 120, 4335, 375));
    form.push_back(Heading("lblBackup", 360, 1920, 4335, 375));
    form.push_back(Remark("lblCommunicationErrorInfo", 360, 2400, 3975, 735));
    form.push_back(Remark("lblRemarkUpload", 360, 4320, 3975, 975));
    form.push_back(Heading("lblPassword", 360, 5880, 4335, 375));
    // Keyboard order: the two resets, the two passwords, the copy command, the backup function.
    form.push_back(Command(0, 600, "ERRORRESET/", "ERROR RESET"));
    form.push_back(Command(1, 960, "CC038", "RESET CHANGED FLAG (CC038)"));
    // Row takes its properties by value, so both password rows can share this list.
    const std::vector<platform::DesignProperty> upper = {{"ValueUpperCase", Variant(true)}};
    form.push_back(Row(2, 360, 6360, 4320, "p43160_32_passwort_quick_setup/p43160_32_passwort_quick_setup",
                       "PASSWORD QUICK SETUP", -50, 1, upper));
    form.push_back(Row(3, 360, 6720, 4320, "p43161_32_passwort_setup/p43161_32_passwort_setup",
                       "PASSWORD SETUP", -50, 1, upper));
    // Stands before row 7 although it is drawn below it, at 3720 against 3360: the order of the
    // calls counts here, not the top.
    form.push_back(Command(5, 3720, "p32767_28_kopiere_parameterblock/", "PARAM_TRANS"));
    form.push_back(
        Row(7, 360, 3360, 4320, "backup_function", "BACKUP_FCT", -25, 3,
            {{"ValueUpperCase", Variant(true)}, {"BackColor", Variant(int32_t{platform::vbWhite})}}));
    form.push_back(PageRows::ReadWrite("ctlReadWrite1", 5040, 7080, 2055, 375));
    form.push_back(PageRows::Help("ctlParamHelp", 7320, 7080, 2415, 375));
    form.push_back(PageRows::Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

sonderfunktionen::sonderfunktionen() : WithPrint("sonderfunktionen", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9915, 7680);
}

std::shared_ptr<sonderfunktionen> sonderfunktionen::Make()
{
    return std::make_shared<sonderfunktionen>();
}

}  // namespace tolvane
