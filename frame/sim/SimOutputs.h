#pragma once
// The outputs of the simulated device under test: a value written to an output's test object (or a
// DAC code written to a current output's calibration function) holds that output for a while; the
// wizards keep writing to keep it, and once the writes stop the output lapses back to the
// measurement. A pulse test runs until its pulses are out, written once.
// The current-output calibration: the current measured at a calibration point, when written, moves
// that point's DAC code so that the output drives the point's nominal current.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimProcess.h"

namespace frame {

class SimOutputs {
public:
    static constexpr int64_t kHoldMs = 3000;  // a test lapses this long after its last write
    static constexpr int64_t kPulseMs = 100;  // one test pulse, pause included
    static constexpr int64_t kLongestPulseTestMs = 600000;

    // The current output's DAC: microamperes per code and offset, as the hardware really drives.
    static float DacCurrent(uint16_t code);

    // After a write the device accepted; objects of no test or calibration are left alone.
    void Written(ObjectStore& store, uint16_t number, uint8_t sub, int64_t nowMs);
    // What the held outputs feed into the process.
    void Feed(SimProcessInputs& inputs, int64_t nowMs) const;
    // The value a test object holds, while it holds.
    std::optional<float> TestValue(uint16_t number, int64_t nowMs) const;
    bool AnyActive(int64_t nowMs) const;
    // Output A, the HART loop, is held by a test or a calibration.
    bool LoopCurrentHeld(int64_t nowMs) const;
    // Warm or cold start: every output back to the measurement.
    void Clear() { held_.clear(); }

private:
    struct Held {
        float value = 0.0f;
        int64_t untilMs = 0;
    };
    void TestWritten(const ObjectStore& store, uint16_t number, int64_t nowMs);
    void CalibrationWritten(ObjectStore& store, uint16_t number, uint8_t sub, int64_t nowMs);

    std::map<uint16_t, Held> held_;  // by test object or calibration-function object
};

}  // namespace frame
