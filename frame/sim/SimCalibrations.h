#pragma once
// The delayed calibrations of the simulated device: reading a start object begins one, HART
// command 131 reports its progress and result.
#include <cstdint>
#include <optional>

namespace frame {

struct SimCalibrationDef {
    uint16_t number = 0;
    uint8_t sub = 0;
    uint16_t delayTenths = 0;  // run time the device announces, tenths of a second
    int polls = 0;             // status reads answered "running" before "done"
    float result = 0.0f;
    int16_t values = 0;  // number of values the result is made of
};

std::optional<SimCalibrationDef> FindSimCalibration(uint16_t number, uint8_t sub);

}  // namespace frame
