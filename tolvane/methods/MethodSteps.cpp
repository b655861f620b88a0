#include "tolvane/methods/MethodSteps.h"

namespace tolvane {

bool MethodSteps::ChangeState(int16_t newState, IMethodStepPage& page)
{
    const auto display = displays_.find(newState);
    if (display == displays_.end()) {
        SetMethodState(newState);
        return true;
    }
    if (newState == 0 && state_ > 0) page.ResetRunningFlag();
    // Stepping back from a later state keeps the claim.
    if (newState == 1 && state_ <= 1 && !page.SetRunningFlag()) {
        state_ = 0;
        return false;
    }
    const StepButtons& buttons = display->second;
    page.SetStepButtons(buttons.back, buttons.next, buttons.cancel);
    page.ShowStepPicture(newState);
    page.SetStepValue(newState);
    SetMethodState(newState);
    return true;
}

}  // namespace tolvane
