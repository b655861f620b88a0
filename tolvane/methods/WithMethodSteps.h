#pragma once
// A method page whose ChangeState follows the step rules (MethodSteps) with the state and the
// running-flag claim of WithMethod; the page shows the steps (IMethodStepPage's display members).
#include <cstdint>
#include <map>
#include <string>

#include "tolvane/methods/MethodSteps.h"
#include "tolvane/pages/common/WithMethod.h"

namespace tolvane {

template <class Page>
class WithMethodSteps : public WithMethod<Page>, protected IMethodStepPage {
public:
    WithMethodSteps(std::string name, const platform::FormTable& form, PageOptions options,
                    std::map<int16_t, StepButtons> states)
        : WithMethod<Page>(std::move(name), form, options), steps_(std::move(states))
    {
    }

    int16_t MethodState() const override { return WithMethod<Page>::MethodState(); }
    void SetMethodState(int16_t value) override { WithMethod<Page>::SetMethodState(value); }
    bool SetRunningFlag() override { return WithMethod<Page>::SetRunningFlag(); }
    void ResetRunningFlag() override { WithMethod<Page>::ResetRunningFlag(); }
    void ChangeState(int16_t NewState) override { steps_.ChangeState(NewState, *this); }

private:
    MethodSteps steps_;
};

}  // namespace tolvane
