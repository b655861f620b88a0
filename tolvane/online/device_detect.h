#pragma once
// The order-code detection wizard (function 101): finds the device's order code by reading it (with
// the hardware parameters) from the device, by the user's entry or by a chain of questions, shows it
// with the meaning of its positions and then beside the previous code. The hardware elements follow
// the code through the order-code mappings; Cancel after the choice puts back what the wizard
// changed. The steps change the data set only; nothing is written to the device.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "tolvane/datamodel/OwnChanges.h"
#include "tolvane/methods/MethodSteps.h"
#include "tolvane/online/OnlineWizard.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace platform {
class ITimer;
}

namespace tolvane {

class ctlReadWrite;

class device_detect : public OnlineWizard, public wayfell::IPrivateGUIReadWriteSaveLoad {
public:
    static constexpr const char* kProgId = "Tolvane.device_detect";
    static constexpr const char* kClsid = "{3F8B6D21-7C4E-4A95-B1D2-6E0F9A5C8B13}";
    // How long the read of the order code may take before it is given up.
    static constexpr int kReadTimeoutMs = 60000;

    device_detect();
    ~device_detect() override;
    static platform::ComObjectPtr Make() { return std::make_shared<device_detect>(); }

    // --- IPrivateGUI ---
    void LockStateChanged(bool bLockState) override;
    // --- IPrivateProcess ---
    void OnProcessProgress(const std::string& invokeId, int32_t percent,
                           const platform::Variant& extra) override;
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override;
    // --- IPrivateGUIStyleGuide ---
    void ChangeControlsPosition() override;
    // --- IPrivateGUIWholeFrame ---
    // Down to the height where the content panel ends just below the lowest control of the step panels.
    platform::Twips LeastHeight() const override;
    // Its logo band given up and the room around its introduction closed up.
    platform::Twips ClosedUpHeight() const override;
    // --- IDDMethod ---
    void ChangeState(int16_t NewState) override;
    // --- IPrivateGUIReadWriteSaveLoad ---
    wayfell::ReadWriteSaveLoadFunction ReadWriteSaveLoadOption() override;
    bool ReadParameter() override;
    bool WriteParameter() override;

    const std::string& BuiltCNumber() const { return builtCNumber_; }
    const std::string& OldCNumber() const { return oldCNumber_; }
    // True from the start of a read until its completion or its timeout.
    bool Reading() const { return !awaitedRead_.empty(); }

protected:
    const platform::FormTable& Form() const override;
    void InitWizard() override;
    void ExitWizard() override;
    void OnStepButton(int16_t button) override;
    void InitLanguageDependedControls(int32_t languageId) override;
    void OwnColors() override;
    void Completed(const std::string&, bool) override {}
    std::string CheckElementTag() const override;
    void Initialize() override;
    void Resize() override;
    void Terminate() override;

    // --- IMethodStepPage ---
    void SetStepButtons(bool back, bool next, bool cancel) override;
    void ShowStepPicture(int16_t index) override;

private:
    // The step bar stays at the window's bottom: the content panel takes what the window has more or
    // less than its design (the step panels shrink with it, down to the least height).
    void KeepStepBarAtBottom();
    void cmdNext_Click();
    void ReadFromDevice();
    void ApplyEntry();
    void ReadFinished();
    void ReadFailed();
    void ReadTimedOut();
    void GiveUpRead();
    void StopRead();
    // The read list goes, with an exchange still under way.
    void DropReadList();
    void ShowProgress(bool visible);
    // The step bar's buttons: those of the state, none while a read runs or the data set is locked.
    void ApplyStepButtons();
    void ShowQuestion(int16_t number);
    void AlignQuestionControls();
    void ShowEntryField(bool bEntryVisible, bool bWarningVisible);
    void ShowCodes();
    void SetCode(const std::string& code);
    void ApplyOrderCode();
    // From the moment the user leaves step 1: what the wizard changes is put back when the detection is
    // cancelled or given up; an edit made elsewhere meanwhile stays.
    void KeepDataSet();
    // Puts back what the wizard changed; changes made elsewhere meanwhile stay.
    void RestoreDataSet();
    void ShowKeyMessage(const std::string& key, const std::string& detail = {});
    bool Selected(const char* option) const;
    std::string CodeValue() const;
    void LoadElectronicImage(int32_t languageId);

    MethodSteps steps_;
    std::string builtCNumber_;
    std::string oldCNumber_;
    OwnChanges changes_;
    std::unique_ptr<runtime::RequestList> readList_;
    std::string awaitedRead_;
    std::unique_ptr<platform::ITimer> readTimer_;
    StepButtons buttons_{false, true, false};
    bool locked_ = false;
};

}  // namespace tolvane
