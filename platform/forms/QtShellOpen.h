#pragma once
// Shell open through the desktop (QDesktopServices), only for what the policy allows: existing
// documents inside the install folder and http, https and mailto links. No shell is involved.
#include "platform/core/IShellOpen.h"

namespace platform {

class QtShellOpen : public ShellOpenBase {
public:
    explicit QtShellOpen(ShellOpenPolicy policy) : ShellOpenBase(std::move(policy)) {}

protected:
    bool Launch(const ShellTarget& target, std::string* error) override;
};

}  // namespace platform
