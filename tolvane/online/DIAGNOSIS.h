#pragma once
// The diagnosis wizard (function 50): one read of the additional device status and the identities
// of the twelve electronic modules, over HART or over OBX as the user chooses, then nine steps: the
// status bytes as bit lists, the two reset commands and the identity of every module that answered.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/ITimer.h"
#include "tolvane/datamodel/OwnChanges.h"
#include "tolvane/online/DiagnosisModules.h"
#include "tolvane/online/OnlineWizard.h"

namespace tolvane {

class DIAGNOSIS : public OnlineWizard {
public:
    static constexpr const char* kProgId = "Tolvane.diagnosis";
    static constexpr const char* kClsid = "{44BF2579-1D95-4D76-B523-777D97C9E472}";
    static constexpr int16_t kLastStep = 8;
    // A read the runtime never completes ends with an error after this time.
    static constexpr int kReadTimeoutMs = 60000;

    DIAGNOSIS();
    ~DIAGNOSIS() override;
    static platform::ComObjectPtr Make() { return std::make_shared<DIAGNOSIS>(); }

    // --- IDDMethod ---
    void ChangeState(int16_t NewState) override;
    // --- IPrivateGUIStyleGuide ---
    void ChangeControlsPosition() override;

    // --- IPrivateGUIWholeFrame ---
    // Down to the height where the content panel ends at the device picture's bottom.
    platform::Twips LeastHeight() const override;
    // Its logo band given up, the room around its title and its step bar closed up.
    platform::Twips ClosedUpHeight() const override;

    // The protocol of the read under way or of the last one.
    DiagnosisModules::Protocol ReadProtocol() const { return readProtocol_; }

protected:
    const platform::FormTable& Form() const override;
    void InitWizard() override;
    void ExitWizard() override;
    void OnStepButton(int16_t button) override;
    void ShowStepPicture(int16_t step) override;
    void OwnColors() override;
    void Completed(const std::string& invokeId, bool good) override;
    std::string CheckElementTag() const override;
    // Modules that do not answer are left out of the identification.
    bool EveryRequestCounts() const override { return false; }
    void Resize() override;
    void Terminate() override;

private:
    void cmdNext_Click();
    void ShowIdentStructures(DiagnosisModules::Protocol protocol);
    void RemoveIdentElements();
    void ArmReadTimer();
    // The read is over: no timer, the default pointer, Next enabled.
    void EndRead();
    void ReadTimedOut();
    // Stops a read under way: nothing of it reaches the window or the data set any more.
    void StopReadUnderWay();
    // Puts back what the wizard changed: what its read and its later exchanges brought.
    void RestoreDataSet();
    DiagnosisModules::Protocol ChosenProtocol() const;
    void SetIdentText(const std::string& text);
    // The step bar stays at the window's bottom: the content panel takes what the window has more or
    // less than its design (the step panels shrink with it, down to the least height).
    void KeepStepBarInView();

    DiagnosisModules::Protocol readProtocol_ = DiagnosisModules::Protocol::Hart;
    // What the wizard changed since its read began, for Cancel.
    OwnChanges changes_;
    std::unique_ptr<platform::ITimer> readTimer_;
    platform::ScopedConnection timerTick_;
};

}  // namespace tolvane
