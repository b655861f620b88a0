#pragma once
// ShellExecute "open" for help documents and links, always checked by a ShellOpenPolicy first.
#include <string>

#include "platform/core/ShellOpenPolicy.h"

namespace platform {

class IShellOpen {
public:
    virtual ~IShellOpen() = default;
    // Opens a document or link; false (with the reason in `error`) when refused or when it failed.
    virtual bool Open(const std::string& request, std::string* error = nullptr) = 0;
};

// Every implementation derives from this, so no request reaches the desktop unchecked.
class ShellOpenBase : public IShellOpen {
public:
    explicit ShellOpenBase(ShellOpenPolicy policy) : policy_(std::move(policy)) {}

    bool Open(const std::string& request, std::string* error = nullptr) final;

    const ShellOpenPolicy& Policy() const { return policy_; }
    void SetPolicy(ShellOpenPolicy policy) { policy_ = std::move(policy); }

protected:
    // Called only for allowed targets.
    virtual bool Launch(const ShellTarget& target, std::string* error) = 0;
    // Called for refused requests (after the check, before returning false).
    virtual void Refused(const std::string& request, const std::string& reason) {}

private:
    ShellOpenPolicy policy_;
};

}  // namespace platform
