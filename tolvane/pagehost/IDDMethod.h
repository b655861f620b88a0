#pragma once
// The state of a guided method page and its claim on the DTM-wide flag that a method runs. Only the
// page itself calls these members.
#include <cstdint>

namespace tolvane {

inline constexpr const char* kIID_IDDMethod = "{5578F667-8435-4FC2-8A86-54E2041B0971}";

class IDDMethod {
public:
    virtual ~IDDMethod() = default;
    // 0 idle, 1 the first step, higher values the later steps.
    virtual int16_t MethodState() const = 0;
    // A negative value is stored as 0.
    virtual void SetMethodState(int16_t value) = 0;
    // MethodState > 0.
    virtual bool IsMethodRunning() const = 0;
    virtual void ChangeState(int16_t NewState) = 0;
    // Claims the flag; False (and the user is told) when another method holds it.
    virtual bool SetRunningFlag() = 0;
    // Gives the flag back when this page holds it; never clears another page's claim.
    virtual void ResetRunningFlag() = 0;
};

}  // namespace tolvane
