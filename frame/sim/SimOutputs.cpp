/*
 * Holds output overrides for a limited time and corrects the calibration codes of the current
 * outputs. Written sorts an accepted write by its sub-number and reads the value back from the
 * store, so the store must hold it already. Test and calibration-function writes leave a value
 * with an end time in held_, which TestValue, AnyActive and Feed compare with the caller's clock;
 * lapsed entries stay there unseen until overwritten or cleared. A point-current write changes the
 * point's DAC code in the store instead.
 */
#include "frame/sim/SimOutputs.h"

#include <algorithm>
#include <cmath>

#include "frame/sim/SimBytes.h"

namespace frame {
namespace {

constexpr uint8_t kTestSub = 17;
constexpr uint8_t kSettingSub = 33;
constexpr uint16_t kFlowSpeedTest = 1036;
constexpr uint16_t kVolumeFlowTest = 1037;
constexpr uint16_t kCurrentTests[3] = {5140, 5396, 9236};
// Frequency/pulse tests and the hardware code of their terminal (3 = pulse output).
struct PulseTest {
    uint16_t test;
    uint16_t hardware;
};
constexpr PulseTest kPulseTests[] = {{5653, 42096}, {5909, 42097}, {10005, 42099}};
constexpr uint8_t kPulseOutput = 3;

// Current-output calibration objects of outputs A to C: point currents and DAC codes (sub-number
// 29) and the calibration function (sub-number 5), numbered from the output's first object.
constexpr uint16_t kCalibrationBase[3] = {23557, 23813, 24069};
constexpr uint8_t kCalibrationSub = 29;
constexpr uint8_t kCalFunctionSub = 5;
// Offsets from an output's base: 0 and 1 are the two point currents, 2 and 3 their codes, 4 the
// function. Output A thus runs from 23557 to 23561.
constexpr uint16_t kPoint1Current = 0, kPoint1Code = 2, kCalFunction = 4;
constexpr float kNominal[2] = {0.004f, 0.020f};

std::optional<float> FloatOf(const ObjectStore& store, uint16_t number, uint8_t sub)
{
    const ObjectStore::Object* object = store.Find(number, sub);
    if (!object || object->data.size() < 4) return std::nullopt;
    return SimBytes::FloatFromLittleEndian(object->data.data());
}

// Null unless two bytes are there, so CodeOf may index them without a check.
ObjectStore::Object* CodeObject(ObjectStore& store, uint16_t number, uint8_t sub)
{
    ObjectStore::Object* object = store.Find(number, sub);
    return object && object->data.size() >= 2 ? object : nullptr;
}

uint16_t CodeOf(const ObjectStore::Object& object)
{
    return static_cast<uint16_t>(object.data[0] | object.data[1] << 8);
}

}  // namespace

// Code 4000 gives 4000 * 1.004 + 15 = 4031 microamperes, returned as 0.004031 A.
float SimOutputs::DacCurrent(uint16_t code)
{
    return (static_cast<float>(code) * 1.004f + 15.0f) * 1e-6f;
}

void SimOutputs::Written(ObjectStore& store, uint16_t number, uint8_t sub, int64_t nowMs)
{
    if (sub == kTestSub)
        TestWritten(store, number, nowMs);
    else if (sub == kCalibrationSub || sub == kCalFunctionSub)
        CalibrationWritten(store, number, sub, nowMs);
}

void SimOutputs::TestWritten(const ObjectStore& store, uint16_t number, int64_t nowMs)
{
    const std::optional<float> value = FloatOf(store, number, kTestSub);
    if (!value) return;
    int64_t holdMs = kHoldMs;
    for (const PulseTest& pulse : kPulseTests) {
        const ObjectStore::Object* hardware = store.Find(pulse.hardware, kSettingSub);
        if (pulse.test == number && hardware && !hardware->data.empty() &&
            hardware->data[0] == kPulseOutput) {
            // A value of 50 holds for 50 * 100 ms = 5 s; the clamp caps the run at 6000 pulses.
            // Zero or less gives a hold of 0 ms, which counts as lapsed from the start.
            const double pulses =
                std::clamp(std::round(double{*value}), 0.0, double(kLongestPulseTestMs / kPulseMs));
            holdMs = static_cast<int64_t>(pulses) * kPulseMs;
        }
    }
    held_[number] = Held{*value, nowMs + holdMs};
}

void SimOutputs::CalibrationWritten(ObjectStore& store, uint16_t number, uint8_t sub, int64_t nowMs)
{
    for (uint16_t base : kCalibrationBase) {
        if (number < base || number > base + kCalFunction) continue;
        const uint16_t role = number - base;
        if (sub == kCalFunctionSub && role == kCalFunction) {
            if (const ObjectStore::Object* function = CodeObject(store, number, sub))
                held_[number] = Held{DacCurrent(CodeOf(*function)), nowMs + kHoldMs};
        } else if (sub == kCalibrationSub && role <= kPoint1Current + 1) {
            // The current measured at the point's present code: scale the code to the nominal.
            const std::optional<float> measured = FloatOf(store, number, sub);
            ObjectStore::Object* code = CodeObject(store, base + kPoint1Code + role, kCalibrationSub);
            const float nominal = kNominal[role];
            // The band, 2 to 6 mA at the first point, keeps zero out of the division below, and
            // the negated form also turns away NaN. A refusal leaves the code as it was.
            if (!measured || !code || !(*measured > 0.5f * nominal && *measured < 1.5f * nominal)) return;
            // Code 4000 measured at 4.031 mA becomes round(4000 * 4 / 4.031) = 3969, for which
            // DacCurrent gives 4.000 mA.
            const double corrected = std::round(static_cast<double>(CodeOf(*code)) * nominal / *measured);
            const auto value = static_cast<uint16_t>(std::clamp(corrected, 0.0, 65535.0));
            code->data[0] = static_cast<uint8_t>(value & 0xFF);
            code->data[1] = static_cast<uint8_t>(value >> 8);
        }
    }
}

std::optional<float> SimOutputs::TestValue(uint16_t number, int64_t nowMs) const
{
    auto it = held_.find(number);
    // The end is exclusive: a test held for 3000 ms from 1000 ms is there at 3999 ms and gone at
    // 4000 ms.
    if (it == held_.end() || nowMs >= it->second.untilMs) return std::nullopt;
    return it->second.value;
}

bool SimOutputs::AnyActive(int64_t nowMs) const
{
    return std::any_of(held_.begin(), held_.end(),
                       [nowMs](const auto& h) { return nowMs < h.second.untilMs; });
}

bool SimOutputs::LoopCurrentHeld(int64_t nowMs) const
{
    // The optionals are tested for presence, not value, so a held 0 A counts too.
    return TestValue(kCurrentTests[0], nowMs) || TestValue(kCalibrationBase[0] + kCalFunction, nowMs);
}

void SimOutputs::Feed(SimProcessInputs& inputs, int64_t nowMs) const
{
    inputs.velocityTest = TestValue(kFlowSpeedTest, nowMs);
    inputs.volumeFlowTest = TestValue(kVolumeFlowTest, nowMs);
    for (size_t i = 0; i < 3; ++i) {
        std::optional<float> calibration = TestValue(kCalibrationBase[i] + kCalFunction, nowMs);
        // A calibration wins over a test on the same output. With neither, the field is empty and
        // the process shows its normal current.
        inputs.currentOutput[i] = calibration ? calibration : TestValue(kCurrentTests[i], nowMs);
    }
}

}  // namespace frame
