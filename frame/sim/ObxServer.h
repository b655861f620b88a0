#pragma once
// The OBX object command set of the simulated device: HART command 128 reads and writes objects
// (5-byte header: object number high, low, sub-number, control, length) and HART command 131
// reports the delayed calibration a read of a start object began.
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
    // address).
    HartAnswer Object(const std::vector<uint8_t>& request, const SimDeviceState& state);
    // Command 131.
    HartAnswer DelayedStatus();
    // The header a busy device answers with (commands 128 and 129); needs 5 request bytes.
    static HartAnswer BusyHeader(const std::vector<uint8_t>& request);

    ObjectStore& Store() { return store_; }
    const ObjectStore& Store() const { return store_; }
    void CancelCalibration() { calibration_.reset(); }

private:
    struct RunningCalibration {
        SimCalibrationDef def;
        int pollsLeft = 0;
        bool done = false;  // reported done; its record stays readable, a new start may begin
    };

    HartAnswer Read(ObjectStore::Object& object, const SimDeviceState& state);
    HartAnswer Write(ObjectStore::Object& object, const std::vector<uint8_t>& request);
    static std::vector<uint8_t> Header(const SimObjectDef& def, uint8_t control, uint8_t length);

    ObjectStore store_;
    std::optional<RunningCalibration> calibration_;
};

}  // namespace frame
