#include "frame/sim/SimCalibrations.h"

namespace frame {
namespace {

constexpr SimCalibrationDef kCalibrations[] = {
    {1105, 13, 50, 3, 0.0031f, 10},  // electrode factor
    {1102, 13, 30, 2, 0.0012f, 20},  // zero point (m/s)
    {1114, 13, 40, 2, 52.5f, 8},     // coil resistance
};

}  // namespace

std::optional<SimCalibrationDef> FindSimCalibration(uint16_t number, uint8_t sub)
{
    for (const SimCalibrationDef& c : kCalibrations)
        if (c.number == number && c.sub == sub) return c;
    return std::nullopt;
}

}  // namespace frame
