#pragma once
// The delayed calibrations of the simulated device: reading a start object begins one, HART
// command 131 reports its progress and result. The device announces a run time and needs a little
// over half of it; the result comes from what the device holds when the calibration starts.
#include <cstdint>
#include <optional>

#include "frame/sim/ObjectStore.h"

namespace frame {

struct SimCalibrationDef {
    uint16_t number = 0;
    uint8_t sub = 0;
    uint16_t delayTenths = 0;  // run time the device announces, tenths of a second
    int16_t values = 0;        // number of values the result is made of
    // Where the device keeps the result as well (number 0: nowhere).
    uint16_t keptIn = 0;
    uint8_t keptInSub = 0;
};

// What the sensor measures when a calibration starts.
struct SimMeasurement {
    float conductivity = 0.0f;     // S/m
    float coilTemperature = 0.0f;  // K
};

std::optional<SimCalibrationDef> FindSimCalibration(uint16_t number, uint8_t sub);
// Time the calibration really runs.
int64_t SimCalibrationRunMs(const SimCalibrationDef& def);
float SimCalibrationResult(const SimCalibrationDef& def, const ObjectStore& store,
                           const SimMeasurement& measured);

}  // namespace frame
