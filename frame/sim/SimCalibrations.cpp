#include "frame/sim/SimCalibrations.h"

#include <algorithm>

#include "frame/sim/SimBytes.h"
#include "frame/sim/SimProcess.h"

namespace frame {
namespace {

constexpr uint16_t kElectrodeFactor = 1105;
constexpr uint16_t kZeroPoint = 1102;
constexpr uint16_t kCoilResistance = 1114;

constexpr SimCalibrationDef kCalibrations[] = {
    {kElectrodeFactor, 13, 50, 10, 0, 0},
    {kZeroPoint, 13, 30, 20, 0, 0},
    {kCoilResistance, 13, 40, 8, 33159, 33},  // also the present coil resistance
};

// The electrode factor the sensor really has (m), and the coil's resistance at 20 degC (ohm) with
// the temperature coefficient of copper.
constexpr float kTrueElectrodeFactor = 0.00312f;
constexpr float kCoilResistanceAt20 = 52.5f;
constexpr float kCopperCoefficient = 0.00393f;

float FloatOf(const ObjectStore& store, uint16_t number, uint8_t sub)
{
    const ObjectStore::Object* object = store.Find(number, sub);
    return object && object->data.size() >= 4 ? SimBytes::FloatFromLittleEndian(object->data.data()) : 0.0f;
}

}  // namespace

std::optional<SimCalibrationDef> FindSimCalibration(uint16_t number, uint8_t sub)
{
    for (const SimCalibrationDef& c : kCalibrations)
        if (c.number == number && c.sub == sub) return c;
    return std::nullopt;
}

int64_t SimCalibrationRunMs(const SimCalibrationDef& def)
{
    return int64_t{def.delayTenths} * 60;
}

float SimCalibrationResult(const SimCalibrationDef& def, const ObjectStore& store,
                           const SimMeasurement& measured)
{
    switch (def.number) {
        case kElectrodeFactor: {
            // The factor that makes the measured conductivity the one the user gave.
            const float given = FloatOf(store, 1105, 5);
            if (!(measured.conductivity > 0.0f) || !(given > 0.0f)) return kTrueElectrodeFactor;
            return std::clamp(kTrueElectrodeFactor * given / measured.conductivity, 0.0001f, 0.03f);
        }
        case kZeroPoint:
            return SimProcess::kZeroOffset;
        case kCoilResistance:
            return kCoilResistanceAt20 * (1.0f + kCopperCoefficient * (measured.coilTemperature - 293.15f));
        default:
            return 0.0f;
    }
}

}  // namespace frame
