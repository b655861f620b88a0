/*
 * Builds the service set for a Qt program by copying the current set and putting Qt objects in
 * place of its user-interface services.
 */
#include "platform/forms/QtServices.h"

#include "platform/forms/QtDispatcher.h"
#include "platform/forms/QtFileDialog.h"
#include "platform/forms/QtMessageBox.h"
#include "platform/forms/QtShellOpen.h"
#include "platform/forms/QtTextMeasure.h"
#include "platform/forms/QtTimer.h"

namespace platform {

Services MakeQtServices(const std::filesystem::path& installFolder, const std::string& applicationTitle)
{
    // Working on a copy leaves the current set untouched, and members not assigned below keep what
    // they held.
    Services s = Services::Current();
    s.dispatcher = std::make_shared<QtDispatcher>();
    s.timers = std::make_shared<QtTimerFactory>();
    s.messageBox = std::make_shared<QtMessageBox>(applicationTitle);
    s.fileDialog = std::make_shared<QtFileDialog>();
    s.shellOpen = std::make_shared<QtShellOpen>(ShellOpenPolicy(installFolder));
    s.textMeasure = std::make_shared<QtTextMeasure>();
    return s;
}

}  // namespace platform
