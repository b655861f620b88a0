/*
 * Puts the policy check before every launch: only an allowed target reaches Launch, while a
 * refusal is reported through Refused and `error`.
 */
#include "platform/core/IShellOpen.h"

namespace platform {

bool ShellOpenBase::Open(const std::string& request, std::string* error)
{
    const ShellOpenCheck check = policy_.Check(request);
    if (!check.Allowed()) {
        Refused(request, check.error);
        if (error) *error = check.error;
        return false;
    }
    return Launch(*check.target, error);
}

}  // namespace platform
