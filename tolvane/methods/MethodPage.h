#pragma once
// The frame every method page is built on: a device page with the method state and the running-flag
// claim, its step bar, its step panels, the data-set lock while it is open and a release that is
// refused while a method is in process. A page supplies its states, its panels and its own steps:
//   class Calib_Zero final : public MethodPage {
//   public:
//       Calib_Zero() : MethodPage("Calib_Zero", CalibZeroForm(), {.states = ..., .panels = 4}) {}
//   protected:
//       void OnStepButton(int16_t button) override;   // Back, Next, Cancel of the step bar
//       void InitMethod() override;                    // the page's request lists
//       void CleanUpElements() override;               // the page's temporary elements
//   };
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/IPrivateProcess.h"
#include "tolvane/datamodel/OwnChanges.h"
#include "tolvane/methods/IDelayedCalibrationHost.h"
#include "tolvane/methods/MethodDataSetLock.h"
#include "tolvane/methods/WithMethodSteps.h"
#include "tolvane/pages/common/HeldSetting.h"
#include "tolvane/pages/common/WithPrint.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"

namespace tolvane {

class MethodCompletions;
class ctlVelProgBar;

struct MethodPageOptions {
    // The buttons of each state the page shows.
    std::map<int16_t, StepButtons> states;
    int16_t panels = 4;
    // method_zeropoint_cal neither locks the data set nor asks the frame to close it.
    bool dataSetLock = true;
    bool asksFrameToClose = true;
    // The page has its own colours and places whatever the style guide says.
    bool styleGuide = true;
    // Entering a state with a display writes the trace line "-IDDMethod_ChangeState = n".
    bool traceStates = true;
};

class MethodPage : public WithPrint<WithMethodSteps<DevicePage>>,
                   public runtime::IPrivateProcess,
                   public IDelayedCalibrationHost,
                   public wayfell::IPrivateGUIWholeFrame {
public:
    MethodPage(std::string name, const platform::FormTable& form, MethodPageOptions options);
    ~MethodPage() override;

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // --- IPrivateGUI ---
    bool CloseGUI() override;
    // --- IPrivateGUIStyleGuide ---
    void ChangeStyleGuideColors() override;
    void ChangeControlsPosition() override;
    // --- IDDMethod (and the delayed calibration's host) ---
    int16_t MethodState() const override { return WithMethodSteps::MethodState(); }
    // Enters a state by the step rules; state 0 also gives back the settings the method held.
    void ChangeState(int16_t NewState) override;
    // --- IPrivateProcess: completions of the page's request lists, queued, of the current run only ---
    void OnProcessProgress(const std::string& invokeId, int32_t percent,
                           const platform::Variant& extra) override;
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override;
    // --- the delayed calibration's display ---
    void ShowProgress(const CalibrationProgress& progress) override;
    void ShowSecondsLeft(const std::string& text) override;
    void SetMousePointer(int16_t pointer) override;
    // A calibration that ended without a result leads back to the start step.
    void CalibrationFailed() override { ChangeState(0); }
    void RunStep(const std::function<void()>& step) override;

    ctlVelProgBar* StepBar() const;
    int16_t MousePointer() const { return mousePointer_; }

protected:
    // A step-bar button: 0 Back, 1 Next, 2 Cancel.
    virtual void OnStepButton(int16_t /*button*/) {}
    // The objects (group keys) the method writes; it starts only when the session's user level may
    // write them all.
    virtual std::vector<std::string> WrittenObjects() const { return {}; }
    // The page's own set-up after the start display (its request lists).
    virtual void InitMethod() {}
    // The page's exit: its request lists are released.
    virtual void ExitMethod() {}
    // A completion of the page's current run.
    virtual void OnRequestFinished(const std::string& /*invokeId*/, const platform::Variant& /*extra*/) {}
    // Removes the page's temporary elements; every error is ignored.
    virtual void CleanUpElements() {}

    // The callback for the page's exchanges; the page expects each exchange it starts.
    const std::shared_ptr<MethodCompletions>& Completions() const { return completions_; }
    // The retry count of the communication while the method runs; restored at its end.
    void SetRetryCount(int32_t count) { retryCount_.Set(count); }
    // What the method changes in the data set: its steps, its completions, its exchanges (those of
    // the page's completions and of `Serve`) and the elements of its window. Cancel puts back that alone.
    OwnChanges& Changes() { return changes_; }
    // The data set as the method finds it now, given back by RestoreDataSet.
    void KeepDataSet();
    void RestoreDataSet();

    void LastSetUpStep() override;
    bool ExitControls() override;
    void Initialize() override;
    void Terminate() override;

private:
    void SetStepButtons(bool back, bool next, bool cancel) override;
    void ShowStepPicture(int16_t index) override;
    void SetStepValue(int16_t value) override;

    void RefuseRelease();
    void StepButton(int16_t button);
    // True (the user told the value's own reason, nothing sent) when a shown field holds a typed value
    // that fails its check; the field keeps it with its mark.
    bool RefusesTypedValue();
    // False (the user told, nothing sent) when the session's user level may not write the objects.
    bool MayWrite();
    void EndMethod();
    void RestoreSettings();
    // What the method used for itself goes back; its work stays.
    void EndOwnWork();
    // The data elements the page's controls show.
    std::vector<std::string> WindowElements() const;

    MethodPageOptions options_;
    MethodDataSetLock dataSetLock_;
    std::shared_ptr<MethodCompletions> completions_;
    std::weak_ptr<runtime::DTMContext> context_;
    HeldSetting<int32_t> retryCount_;
    OwnChanges changes_;
    platform::ScopedConnection stepButtons_;
    int16_t mousePointer_ = 0;
};

}  // namespace tolvane
