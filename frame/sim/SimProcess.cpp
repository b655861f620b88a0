/*
 * Turns device time into sensor readings and adds the flow up in counters. FlowAt settles velocity
 * and volume flow from a test or the raw signal, MeasuredValue derives the readings from them, and
 * Reading encodes the result least significant byte first. That path changes no state; the
 * counters move in Advance, and Reading lays their total over the value in the object store.
 * Advance has to be called regularly, because a counter's flow is taken once per call.
 */
#include "frame/sim/SimProcess.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/sim/SimBytes.h"

namespace frame {
namespace {

constexpr uint8_t kMeasuredSub = 13;
constexpr uint8_t kSettingSub = 33;

// Measured-value objects (one float each, base units).
constexpr uint16_t kVelocity = 1056;
constexpr uint16_t kVolumeFlow = 1057;
constexpr uint16_t kMassFlow = 1058;
constexpr uint16_t kElectrodeVoltage2 = 1062;
constexpr uint16_t kElectrodeVoltage3 = 1063;
constexpr uint16_t kElectronicsTemperature = 1068;
constexpr uint16_t kLinearityTest = 1081;
constexpr uint16_t kEmptyPipeSignal = 1088;
constexpr uint16_t kCoilTemperature = 1089;
constexpr uint16_t kConductivity = 1090;
constexpr uint16_t kNoiseLevel = 1091;
constexpr uint16_t kCurrentOutputs[3] = {5140, 5396, 9236};
// Actual conductivity the electrode-factor calibration reads (sub-number 33).
constexpr uint16_t kActualConductivity = 1105;

constexpr uint16_t kZeroPoint = 42401;

// Counters: value object (a double, sub-number 29), switch and measurand (21 volume, 22 mass).
struct Counter {
    uint16_t value;
    uint16_t control;
    uint16_t measurand;
};
// B and C share their switch and measurand objects, so they run together, but each keeps its own
// total under its value object.
constexpr Counter kCounters[] = {
    {6146, 38202, 42154},   // A
    {6402, 39002, 42143},   // B (counter 1)
    {10242, 39002, 42143},  // C (counter 1)
    {10498, 39027, 42153},  // D
};
constexpr uint8_t kCounterSub = 29;
constexpr int kMassMeasurand = 22;

float Wave(int64_t ms, double periodSeconds)
{
    return static_cast<float>(
        std::sin(2.0 * std::numbers::pi * static_cast<double>(ms) / (periodSeconds * 1000.0)));
}

// Repeatable noise from -1 to 1, a new value every 250 ms.
float Noise(int64_t ms, uint64_t seed)
{
    // The integer division gives the same number for 250 ms, so reads within that span agree. The
    // seed keeps signals read at the same moment apart.
    uint64_t x = static_cast<uint64_t>(ms / 250) * 0x9E3779B97F4A7C15ull + seed;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 53 bits, as many as a double holds exactly, become a fraction from 0 to 1 and then a
    // value from -1 to 1.
    return static_cast<float>(static_cast<double>(x >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

// A missing or short object reads as 0, so without a usable zero point FlowAt takes nothing off.
float GetFloat(const ObjectStore& store, uint16_t number, uint8_t sub)
{
    const ObjectStore::Object* object = store.Find(number, sub);
    return object && object->data.size() >= 4 ? SimBytes::FloatFromLittleEndian(object->data.data()) : 0.0f;
}

int GetByte(const ObjectStore& store, uint16_t number)
{
    const ObjectStore::Object* object = store.Find(number, kSettingSub);
    return object && !object->data.empty() ? object->data[0] : 0;
}

const Counter* FindCounter(uint16_t number, uint8_t sub)
{
    for (const Counter& counter : kCounters)
        if (counter.value == number && sub == kCounterSub) return &counter;
    return nullptr;
}

// The loop current an output drives for a flow velocity: 4 to 20 mA over 0 to full scale, held
// between 3.8 and 20.5 mA.
float NormalCurrent(float velocity)
{
    // 3 m/s gives 4 + 16 * 3 / 12 = 8 mA. The limits take effect below -0.15 m/s and above 12.375
    // m/s.
    const float current = 0.004f + 0.016f * velocity / SimProcess::kFullScaleVelocity;
    return std::clamp(current, 0.0038f, 0.0205f);
}

}  // namespace

float SimProcess::RawVelocity(int64_t ms)
{
    // The swings add up to 0.78 at most, so the flow stays between about 1.72 and 3.28 m/s and
    // does not reverse.
    return 2.5f + 0.6f * Wave(ms, 60.0) + 0.15f * Wave(ms, 7.3) + 0.03f * Noise(ms, 1) + kZeroOffset;
}

float SimProcess::CoilTemperature(int64_t ms)
{
    return 318.15f + 2.0f * Wave(ms, 900.0) + 0.05f * Noise(ms, 2);
}

float SimProcess::Conductivity(int64_t ms)
{
    return 0.05f + 0.002f * Wave(ms, 120.0) + 0.0005f * Noise(ms, 3);
}

SimProcess::Flow SimProcess::FlowAt(const ObjectStore& store, int64_t ms, const SimProcessInputs& inputs)
{
    Flow flow;
    // A velocity test wins over a volume-flow test, and both win over a stopped measurement. The
    // zero point is taken off the raw signal alone, so a test value shows exactly as written. With
    // no test and no measuring the flow stays 0.
    if (inputs.velocityTest) {
        flow.velocity = *inputs.velocityTest;
    } else if (inputs.volumeFlowTest) {
        flow.velocity = *inputs.volumeFlowTest / kPipeArea;
    } else if (inputs.measuring) {
        flow.velocity = RawVelocity(ms) - GetFloat(store, kZeroPoint, kSettingSub);
    }
    // While both tests hold, each value comes from its own test and the two need not fit together.
    flow.volumeFlow = inputs.volumeFlowTest ? *inputs.volumeFlowTest : flow.velocity * kPipeArea;
    return flow;
}

std::optional<float> SimProcess::MeasuredValue(uint16_t number, uint8_t sub, int64_t ms, const Flow& flow,
                                               const SimProcessInputs& inputs)
{
    // Must come before the sub-number check below, which would turn sub-number 33 away.
    if (number == kActualConductivity && sub == kSettingSub) return Conductivity(ms);
    if (sub != kMeasuredSub) return std::nullopt;
    // At 2.5 m/s this is 1 mV; the two electrodes show it with opposite signs, each with noise of
    // its own.
    const float signal = 0.0004f * flow.velocity;  // V across the electrodes
    switch (number) {
        case kVelocity:
            return flow.velocity;
        case kVolumeFlow:
            return flow.volumeFlow;
        case kMassFlow:
            return flow.volumeFlow * kDensity;
        case kElectronicsTemperature:
            return 308.15f + 1.5f * Wave(ms, 600.0) + 0.05f * Noise(ms, 4);
        case kCoilTemperature:
            return CoilTemperature(ms);
        case kConductivity:
            return Conductivity(ms);
        case kElectrodeVoltage2:
            return signal + 0.00002f * Noise(ms, 5);
        case kElectrodeVoltage3:
            return -signal + 0.00002f * Noise(ms, 6);
        case kLinearityTest:
            return 1.0f + 0.002f * Noise(ms, 7);
        case kEmptyPipeSignal:
            return 0.02f + 0.001f * Noise(ms, 8);
        case kNoiseLevel:
            return 0.003f + 0.001f * std::abs(Noise(ms, 9));
        default:
            break;
    }
    for (size_t i = 0; i < 3; ++i)
        if (number == kCurrentOutputs[i])
            return inputs.currentOutput[i].value_or(NormalCurrent(flow.velocity));
    return std::nullopt;
}

void SimProcess::Advance(const ObjectStore& store, int64_t nowMs, const SimProcessInputs& inputs)
{
    // On the first call since equals nowMs, so nothing is counted. If the clock steps back,
    // lastMs_ keeps the later time, and no span is counted twice.
    const int64_t since = lastMs_.value_or(nowMs);
    lastMs_ = std::max(since, nowMs);
    if (nowMs <= since) return;
    const Flow flow = FlowAt(store, nowMs, inputs);
    const double seconds = static_cast<double>(nowMs - since) / 1000.0;
    for (const Counter& counter : kCounters) {
        // Creates the entry on first use with a cycle start of 0, so its cycles fall on whole
        // seconds of device time until a write moves them.
        CounterRun& run = counters_[counter.value];
        if (GetByte(store, counter.control) != 0) {
            const bool mass = GetByte(store, counter.measurand) == kMassMeasurand;
            // The flow at nowMs stands for the whole span since the last call. A counter switched
            // off adds nothing, yet what is already pending still reaches shown below.
            run.pending += (mass ? double{flow.volumeFlow} * kDensity : double{flow.volumeFlow}) * seconds;
        }
        const int64_t cycles = (nowMs - run.cycleStartMs) / kCounterCycleMs;
        if (cycles > 0) {
            run.shown += run.pending;
            run.pending = 0.0;
            // With a start of 0 and a call at 2500 ms, cycles is 2: shown takes all that is
            // pending and the start moves to 2000, not 2500, which keeps the one-second grid.
            run.cycleStartMs += cycles * kCounterCycleMs;
        }
    }
}

std::optional<std::vector<uint8_t>> SimProcess::Reading(const ObjectStore& store, uint16_t number,
                                                        uint8_t sub, int64_t nowMs,
                                                        const SimProcessInputs& inputs) const
{
    if (FindCounter(number, sub)) {
        const ObjectStore::Object* object = store.Find(number, sub);
        auto run = counters_.find(number);
        // The stored value must be a full double, and the counter needs an entry from Advance or
        // Written. Otherwise the caller gets nothing to lay over the stored value.
        if (!object || object->data.size() != 8 || run == counters_.end()) return std::nullopt;
        return SimBytes::DoubleLittleEndian(SimBytes::DoubleFromLittleEndian(object->data.data()) +
                                            run->second.shown);
    }
    const std::optional<float> value =
        MeasuredValue(number, sub, nowMs, FlowAt(store, nowMs, inputs), inputs);
    if (!value) return std::nullopt;
    return SimBytes::FloatLittleEndian(*value);
}

void SimProcess::Written(uint16_t number, uint8_t sub, int64_t nowMs)
{
    // Both amounts go back to zero so that the next reading shows the value just stored. Advance
    // should have run up to nowMs before this, or the time before the write would count towards
    // the new value.
    if (FindCounter(number, sub)) counters_[number] = CounterRun{0.0, 0.0, nowMs};
}

}  // namespace frame
