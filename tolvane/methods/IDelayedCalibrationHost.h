#pragma once
// What the delayed-calibration protocol needs of its page: the method state, the progress display
// (a progress bar and a hidden text of the seconds left), the mouse pointer, a notice when the
// calibration ended without a result, and its work counted as the method's.
#include <cstdint>
#include <functional>
#include <string>

namespace tolvane {

struct CalibrationProgress {
    float min = 0;
    float max = 0;
    float value = 0;
};

class IDelayedCalibrationHost {
public:
    virtual ~IDelayedCalibrationHost() = default;

    virtual int16_t MethodState() const = 0;
    virtual void ChangeState(int16_t newState) = 0;
    virtual void ShowProgress(const CalibrationProgress& progress) = 0;
    virtual void ShowSecondsLeft(const std::string& text) = 0;
    // 11 the hourglass, 0 the default.
    virtual void SetMousePointer(int16_t pointer) = 0;
    // The start was refused or failed, or the device did not finish in time; the user has been told.
    virtual void CalibrationFailed() = 0;
    // Runs the calibration's own work (its completions, its timer) as a step of the page's method.
    virtual void RunStep(const std::function<void()>& step) { step(); }
};

}  // namespace tolvane
