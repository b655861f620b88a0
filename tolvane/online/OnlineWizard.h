#pragma once
// The wizard variant of the online function window: the nested user interfaces of its form (the
// step bar) are initialised with it and released before it, the init-done flag keeps a release
// during Init out, and the method state with its claim on the DTM-wide running flag (IDDMethod)
// refuses the release while a method runs. Its step side (IMethodStepPage) lets a wizard run its
// states through MethodSteps. A wizard adds its form, its states and its steps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "tolvane/methods/MethodSteps.h"
#include "tolvane/online/OnlineWindow.h"
#include "tolvane/pagehost/IDDMethod.h"
#include "tolvane/pagehost/MethodRunningFlag.h"

namespace tolvane {

class ctlVelProgBar;

class OnlineWizard : public OnlineWindow, public IDDMethod, protected IMethodStepPage {
public:
    explicit OnlineWizard(std::string name);
    ~OnlineWizard() override;

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // --- IPrivatePrint of the frame: a wizard has no parameters of its own to document ---
    std::vector<PrintableControl> GetParameters(const std::string&) override { return {}; }

    // --- IDDMethod ---
    int16_t MethodState() const override { return flag_.State(); }
    void SetMethodState(int16_t value) override { flag_.SetState(value); }
    bool IsMethodRunning() const override { return flag_.IsRunning(); }
    bool SetRunningFlag() override;
    void ResetRunningFlag() override;

    bool InitDone() const { return initDone_; }
    ctlVelProgBar* StepBar() const;
    int16_t MousePointer() const { return mousePointer_; }

protected:
    // The wizard's own set-up, after the nested user interfaces have been initialised.
    virtual void InitWizard() = 0;
    // The wizard's own clean-up when it is released in its idle state (its temporary elements).
    virtual void ExitWizard() {}
    // A step-bar button: 0 Back, 1 Next, 2 Cancel.
    virtual void OnStepButton(int16_t button) = 0;

    // Virtual: a wizard may hold back buttons its step allows (while a read runs, under a lock).
    void SetStepButtons(bool back, bool next, bool cancel) override;
    void SetStepValue(int16_t value) override;
    // 11 the hourglass, 0 the default pointer.
    void SetMousePointer(int16_t pointer);
    // Whether the running flag is this window's claim.
    bool HoldsRunningFlag() const { return flag_.Holds(); }

    void Initialize() override;
    void Terminate() override;

private:
    void InitControls() final;
    bool ReleaseNestedControls();

    std::shared_ptr<fdt::IDtm> dtm_;  // during Init only
    std::weak_ptr<runtime::DTMContext> context_;
    std::string functionCall_;
    MethodRunningFlag flag_;
    std::vector<std::shared_ptr<platform::Control>> nested_;
    platform::ScopedConnection stepButtons_;
    int16_t mousePointer_ = 0;
    bool initDone_ = false;
};

}  // namespace tolvane
