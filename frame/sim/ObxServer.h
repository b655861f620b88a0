#pragma once
// The OBX object command set of the simulated device: HART command 128 reads and writes objects
// (5-byte header: object number high, low, sub-number, control, length) and HART command 131
// reports the delayed calibration a read of a start object began; it runs on the device's time.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "frame/sim/HartAnswer.h"
#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimCalibrations.h"
#include "frame/sim/SimDeviceState.h"

namespace frame {

class ObxServer {
public:
    static constexpr uint8_t kControlRead = 0xC0;
    static constexpr uint8_t kControlWrite = 0xC1;
    static constexpr uint8_t kControlAccepted = 0x01;
    static constexpr uint8_t kControlBusy = 0x84;
    static constexpr size_t kDelayedRecordBytes = 14;

    explicit ObxServer(std::span<const SimObjectDef> table);

    // Command 128. `state` feeds the objects that show HART settings (command-48 status, polling
    // address); `nowMs` is the device's time, `measured` what a calibration starting now comes from.
    HartAnswer Object(const std::vector<uint8_t>& request, const SimDeviceState& state, int64_t nowMs,
                      const SimMeasurement& measured);
    // Command 131.
    HartAnswer DelayedStatus(int64_t nowMs);
    // The header a busy device answers with (commands 128 and 129); needs 5 request bytes.
    static HartAnswer BusyHeader(const std::vector<uint8_t>& request);

    ObjectStore& Store() { return store_; }
    const ObjectStore& Store() const { return store_; }
    void CancelCalibration() { calibration_.reset(); }
    bool CalibrationRunning(int64_t nowMs) const;
    // The next calibration that starts stays running for ever.
    void HangNextCalibration() { hangNext_ = true; }

    struct RunningCalibration {
        SimCalibrationDef def;
        float result = 0.0f;
        int64_t doneAtMs = 0;
        bool hangs = false;
        bool kept = false;  // the result is in its object
    };
    // The calibrations beside the objects: the last one started, and whether the next one hangs.
    struct Calibrations {
        std::optional<RunningCalibration> last;
        bool hangNext = false;
    };
    Calibrations CalibrationsNow() const { return {calibration_, hangNext_}; }
    void PutCalibrations(const Calibrations& calibrations)
    {
        calibration_ = calibrations.last;
        hangNext_ = calibrations.hangNext;
    }

private:
    HartAnswer Read(ObjectStore::Object& object, const SimDeviceState& state, int64_t nowMs,
                    const SimMeasurement& measured);
    HartAnswer StartCalibration(ObjectStore::Object& object, const SimCalibrationDef& def, int64_t nowMs,
                                const SimMeasurement& measured);
    void KeepResult(RunningCalibration& calibration);
    HartAnswer Write(ObjectStore::Object& object, const std::vector<uint8_t>& request);
    static std::vector<uint8_t> Header(const SimObjectDef& def, uint8_t control, uint8_t length);

    ObjectStore store_;
    std::optional<RunningCalibration> calibration_;  // the last one stays readable once done
    bool hangNext_ = false;
};

}  // namespace frame
