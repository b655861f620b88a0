#pragma once
// The rules every wizard page's ChangeState follows: state 1 is entered from idle only with the claim
// on the DTM-wide running flag (from any other state the claim is kept), state 0 gives it back, and a
// state with a display shows its buttons, its step panel and its step-bar value before it is stored.
#include <cstdint>
#include <map>

namespace tolvane {

struct StepButtons {
    bool back = false;
    bool next = true;
    bool cancel = false;
};

// The page's side: its method state, the claim on the running flag and the step display.
class IMethodStepPage {
public:
    virtual ~IMethodStepPage() = default;
    virtual int16_t MethodState() const = 0;
    virtual void SetMethodState(int16_t value) = 0;
    virtual bool SetRunningFlag() = 0;
    virtual void ResetRunningFlag() = 0;
    virtual void SetStepButtons(bool back, bool next, bool cancel) = 0;
    virtual void ShowStepPicture(int16_t index) = 0;
    virtual void SetStepValue(int16_t value) = 0;
};

class MethodSteps {
public:
    // The buttons of each state that has a display; other states are stored without a display.
    explicit MethodSteps(std::map<int16_t, StepButtons> displays) : displays_(std::move(displays)) {}

    // False when state 1 was refused its claim (the state is then 0 and the display unchanged).
    bool ChangeState(int16_t newState, IMethodStepPage& page) const;

private:
    std::map<int16_t, StepButtons> displays_;
};

}  // namespace tolvane
