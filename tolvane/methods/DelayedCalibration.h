#pragma once
// A calibration the device runs on its own: a read of the calibration-start object starts it, the
// delayed-response record is then read again and again until it reports the calibration done, and a
// one-second timer ends the wait when the deadline taken from the device has passed. Meanwhile the
// user interfaces are locked; their lock state before is restored at the end, however it ends.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/ITimer.h"
#include "tolvane/methods/CalibrationDeadline.h"
#include "tolvane/methods/DelayedCalibrationSetup.h"
#include "tolvane/methods/IDelayedCalibrationHost.h"
#include "tolvane/pages/common/HeldSetting.h"

namespace platform {
class Variant;
}

namespace runtime {
class DTMContext;
class IPrivateProcess;
class RequestList;
}  // namespace runtime

namespace tolvane {

class MethodCompletions;

class DelayedCalibration {
public:
    enum class Phase { Idle, Starting, Waiting, TimedOut };

    DelayedCalibration(DelayedCalibrationSetup setup, IDelayedCalibrationHost& host);
    ~DelayedCalibration();
    DelayedCalibration(const DelayedCalibration&) = delete;
    DelayedCalibration& operator=(const DelayedCalibration&) = delete;

    // New request lists for `context` (the page's set-up).
    void Init(const std::shared_ptr<runtime::DTMContext>& context);
    // Ends a running calibration and releases the lists (the page's exit); the elements stay for the
    // page's clean-up.
    void Release();

    void DefineElements();
    void RemoveElements();

    // Starts the calibration: only while the page's method is in process and the running flag is held.
    // False when nothing was started.
    bool Start();
    // Ends a running calibration on the page's side; nothing is sent to the device.
    void Cancel();

    Phase CurrentPhase() const { return phase_; }
    const CalibrationProgress& Progress() const { return progress_; }
    CalibrationDeadline::FileTime Deadline() const { return deadline_; }
    const DelayedCalibrationSetup& Setup() const { return setup_; }
    // What its exchanges report to.
    const runtime::IPrivateProcess* Process() const;

private:
    void Poll();
    void OnFinished(const std::string& invokeId, const platform::Variant& extra);
    void StartFinished(const platform::Variant& extra);
    void PollFinished(const platform::Variant& extra);
    void Accepted();
    void ShowRunning();
    void Done();
    void OnTimer();
    void Failed(const std::string& messageKey);
    void StopWaiting();
    bool Execute(runtime::RequestList& list, bool startOptions, const std::string& label);
    void Show(float value, float secondsLeft);
    // The exchange went through and the device's answer to it was taken into the element.
    bool Answered(const platform::Variant& extra, const std::string& name) const;
    // The device answered the start with its busy control byte.
    bool StartBusy() const;
    platform::Variant Value(const std::string& name) const;
    void Trace(const std::string& label, const std::string& text) const;
    void Message(const std::string& key) const;

    DelayedCalibrationSetup setup_;
    IDelayedCalibrationHost& host_;
    std::weak_ptr<runtime::DTMContext> context_;
    std::unique_ptr<runtime::RequestList> startList_;
    std::unique_ptr<runtime::RequestList> pollList_;
    std::shared_ptr<MethodCompletions> completions_;
    std::unique_ptr<platform::ITimer> timer_;
    platform::ScopedConnection timerEvent_;
    HeldSetting<bool> lock_;
    Phase phase_ = Phase::Idle;
    CalibrationProgress progress_;
    CalibrationDeadline::FileTime deadline_;
    int32_t seconds_ = 0;
};

}  // namespace tolvane
