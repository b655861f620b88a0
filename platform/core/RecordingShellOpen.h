#pragma once
// Shell open for tests: applies the real policy and records what would have been opened and what
// was refused; it launches nothing.
#include <string>
#include <vector>

#include "platform/core/IShellOpen.h"

namespace platform {

class RecordingShellOpen : public ShellOpenBase {
public:
    struct Refusal {
        std::string request;
        std::string reason;
    };

    explicit RecordingShellOpen(ShellOpenPolicy policy = {}) : ShellOpenBase(std::move(policy)) {}

    std::vector<ShellTarget> opened;
    std::vector<Refusal> refused;
    // False: an allowed target fails to launch, as on a desktop without a program for it.
    bool launches = true;

protected:
    bool Launch(const ShellTarget& target, std::string* error) override;
    void Refused(const std::string& request, const std::string& reason) override;
};

}  // namespace platform
