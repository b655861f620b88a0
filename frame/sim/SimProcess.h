#pragma once
// The process the simulated flow converter measures: a flow that drifts and ripples, temperatures
// that wander slowly, a conductivity with a little noise. Every value is a function of the device's
// time, so readings change from one exchange to the next yet repeat exactly under a fake clock.
// The readings are laid over the measured-value objects when they are read; the object memory
// keeps what was written. The counters count on from the value last written to them, adding the
// flow once every second of the device's time counted from that write.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "frame/sim/ObjectStore.h"

namespace frame {

struct SimProcessInputs {
    bool measuring = true;
    std::optional<float> velocityTest;    // m/s, from the flow-speed test
    std::optional<float> volumeFlowTest;  // m3/s, from the volume-flow test
    // A, per current output A to C, while a test or a calibration holds it
    std::array<std::optional<float>, 3> currentOutput;
};

class SimProcess {
public:
    static constexpr float kZeroOffset = 0.0012f;       // m/s the sensor shows at standstill
    static constexpr float kPipeArea = 0.0019635f;      // m2, DN 50
    static constexpr float kDensity = 998.2f;           // kg/m3, water
    static constexpr float kFullScaleVelocity = 12.0f;  // m/s at 20 mA
    static constexpr int64_t kCounterCycleMs = 1000;

    // Raw sensor values at a device time, before the zero point is taken off.
    static float RawVelocity(int64_t ms);
    static float CoilTemperature(int64_t ms);  // K
    static float Conductivity(int64_t ms);     // S/m

    // Runs the counters on to `nowMs`; the first call only sets the starting time.
    void Advance(const ObjectStore& store, int64_t nowMs, const SimProcessInputs& inputs);
    // What a read of the object shows at `nowMs`: nothing for objects the process does not feed.
    std::optional<std::vector<uint8_t>> Reading(const ObjectStore& store, uint16_t number, uint8_t sub,
                                                int64_t nowMs, const SimProcessInputs& inputs) const;
    // A counter object was written: it counts on from the value written.
    void Written(uint16_t number, uint8_t sub, int64_t nowMs);
    // Factory reset: every counter shows its memory again.
    void ResetCounters() { counters_.clear(); }

private:
    struct Flow {
        float velocity = 0.0f;    // m/s, zero point taken off
        float volumeFlow = 0.0f;  // m3/s
    };
    struct CounterRun {
        double shown = 0.0;    // added to the counter memory, whole cycles
        double pending = 0.0;  // counted in the running cycle
        int64_t cycleStartMs = 0;
    };
    static Flow FlowAt(const ObjectStore& store, int64_t ms, const SimProcessInputs& inputs);
    static std::optional<float> MeasuredValue(uint16_t number, uint8_t sub, int64_t ms, const Flow& flow,
                                              const SimProcessInputs& inputs);

    std::map<uint16_t, CounterRun> counters_;  // by counter object
    std::optional<int64_t> lastMs_;
};

}  // namespace frame
