/*
 * Stands in for the desktop: allowed targets land in `opened`, refusals in `refused`, and with
 * `launches` false Launch fails and records nothing.
 */
#include "platform/core/RecordingShellOpen.h"

namespace platform {

bool RecordingShellOpen::Launch(const ShellTarget& target, std::string* error)
{
    if (!launches) {
        if (error) *error = "The desktop could not open " + target.target;
        return false;
    }
    opened.push_back(target);
    return true;
}

void RecordingShellOpen::Refused(const std::string& request, const std::string& reason)
{
    refused.push_back(Refusal{request, reason});
}

}  // namespace platform
