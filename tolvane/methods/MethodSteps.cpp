#include "tolvane/methods/MethodSteps.h"

namespace tolvane {

bool MethodSteps::ChangeState(int16_t newState, IMethodStepPage& page) const
{
    const auto display = displays_.find(newState);
    if (display == displays_.end()) {
        page.SetMethodState(newState);
        return true;
    }
    const int16_t state = page.MethodState();
    if (newState == 0 && state > 0) page.ResetRunningFlag();
    // Only the way in from idle claims; stepping back from a later state, or entering the first step
    // again (a calibration the device accepted), keeps the claim.
    if (newState == 1 && state == 0 && !page.SetRunningFlag()) {
        page.SetMethodState(0);
        return false;
    }
    const StepButtons& buttons = display->second;
    page.SetStepButtons(buttons.back, buttons.next, buttons.cancel);
    page.ShowStepPicture(newState);
    page.SetStepValue(newState);
    page.SetMethodState(newState);
    return true;
}

}  // namespace tolvane
