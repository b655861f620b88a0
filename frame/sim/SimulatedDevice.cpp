/*
 * Plays the device's side of a HART exchange, with faults that can be injected. Transact checks
 * the address, looks for a fault, brings the process up to date, lets Execute build the answer,
 * collects the status byte and adds the exchange's wire time to the clock. Object reads are
 * answered from object memory and then overlaid with live process values; accepted writes are
 * passed on to the outputs and the counters. The order in Transact matters: the status byte must
 * see what the command changed, and a restart must wait until that byte is made.
 */
#include "frame/sim/SimulatedDevice.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "frame/sim/SimBytes.h"
#include "frame/sim/SimCalibrations.h"
#include "frame/sim/SimObjectTable.h"
#include "frame/sim/SimOrderCode.h"
#include "frame/sim/WireTimeModel.h"

namespace frame {
namespace {

// HART response codes.
constexpr uint8_t kSuccess = 0;
constexpr uint8_t kInvalidSelection = 2;
constexpr uint8_t kTooLarge = 3;
constexpr uint8_t kTooSmall = 4;
constexpr uint8_t kTooFewDataBytes = 5;
constexpr uint8_t kWrongCurrentMode = 9;
constexpr uint8_t kMultidropMode = 11;
constexpr uint8_t kBusy = 32;
constexpr uint8_t kNotImplemented = 64;

// Objects behind the universal identity commands 13 and 16.
constexpr uint16_t kTagObject = 14004;
constexpr uint16_t kDescriptorObject = 14006;
constexpr uint16_t kFinalAssemblyObject = 14007;
constexpr uint16_t kDateObject = 14008;
constexpr uint8_t kIdentitySub = 33;

// Primary-variable sensor of command 14: flow velocity.
constexpr uint32_t kSensorSerial = 0x01E240;
constexpr uint8_t kMetresPerSecond = 21;
constexpr float kSensorUpperLimit = 12.0f;
constexpr float kSensorLowerLimit = -12.0f;
constexpr float kSensorMinimumSpan = 0.5f;

constexpr const char* kFactoryMessage = "CORVEX ELECTROMAGNETIC FLOW";
// Answer of the INFO_TEXT function: ten characters, one byte each, behind the header.
constexpr std::string_view kInfoTextValue = "CORVEX EMF";
constexpr size_t kInfoTextBytes = 10;

// The device's build: order code, platform, and per slot A to D the detected and configured module.
constexpr uint16_t kOrderCodeObject = 32521;
constexpr uint8_t kOrderCodeSub = 29;
constexpr uint16_t kPlatformObject = 39100;
constexpr uint8_t kHardwareSub = 33;
// The index is the slot, A to D, in both arrays and in the decoded hardware. The order must stay
// as it is, even where the numbers do not ascend.
constexpr uint16_t kDetectionObjects[SimOrderCode::kSlots] = {42070, 42060, 42080, 42050};
constexpr uint16_t kModuleObjects[SimOrderCode::kSlots] = {42096, 42097, 42098, 42099};

// Device functions of command 129 (function code in header byte 3).
constexpr uint8_t kInfoText = 0;
constexpr uint8_t kColdStartFunction = 1;
constexpr uint8_t kWarmStart = 3;
constexpr uint8_t kStopMeasuring = 5;
constexpr uint8_t kStartMeasuring = 6;
constexpr uint8_t kErrorReset = 7;

// Module identity structure: OBX layout (least significant first) to the layout of command 171.
std::vector<uint8_t> HartIdentLayout(uint16_t module, const std::vector<uint8_t>& obx)
{
    // Bytes 20 to 23 are not filled below and stay zero. The source is read up to index 17 without
    // a check, so the caller has to make sure of its length.
    std::vector<uint8_t> out(24, 0);
    out[0] = static_cast<uint8_t>(module >> 8);
    out[1] = static_cast<uint8_t>(module & 0xFF);
    for (int i = 0; i < 4; ++i) out[2 + i] = obx[3 - i];  // serial number
    for (int i = 0; i < 6; ++i) out[6 + i] = obx[4 + i];  // letter, number, version, letter
    for (int date = 0; date < 2; ++date) {
        const size_t from = 10 + date * 4, to = 12 + date * 4;
        // The first two bytes of a date change places and the last two stay: source bytes 10, 11,
        // 12, 13 arrive as 11, 10, 12, 13.
        out[to] = obx[from + 1];
        out[to + 1] = obx[from];
        out[to + 2] = obx[from + 2];
        out[to + 3] = obx[from + 3];
    }
    return out;
}

}  // namespace

SimulatedDevice::SimulatedDevice() : SimulatedDevice(SimObjectTable()) {}

SimulatedDevice::SimulatedDevice(std::span<const SimObjectDef> objectTable) : obx_(objectTable)
{
    state_.message = SimBytes::PackAscii(kFactoryMessage, SimDeviceState::kMessageBytes);
    SetSerialNumbers();
}

// The numbers the factory gives each device; the object table holds the blank defaults.
void SimulatedDevice::SetSerialNumbers()
{
    // The results are ignored, so an object table without these objects is accepted and simply
    // gets no serial numbers.
    SetObjectText(32514, 33, "K26110483");  // system
    SetObjectText(32515, 33, "S26110217");  // sensor
    if (ObjectStore::Object* electronics = Objects().Find(32516, 29);
        electronics && electronics->data.size() == 4)
        electronics->data = {0x91, 0xE8, 0x21, 0x00};  // 2222225, least significant byte first
}

void SimulatedDevice::SetFirmwareRevision(uint8_t revision, uint8_t subRevision)
{
    identity_.deviceRevision = revision;
    identity_.softwareRevision = subRevision;
}

// The first byte carries bit 7 and the low six bits of the manufacturer: 0x45 becomes 0x85. The
// device id follows with its low 24 bits, most significant byte first.
std::array<uint8_t, 5> SimulatedDevice::UniqueAddress() const
{
    return {static_cast<uint8_t>(0x80 | (identity_.manufacturerId & 0x3F)), identity_.deviceTypeId,
            static_cast<uint8_t>(identity_.deviceId >> 16), static_cast<uint8_t>(identity_.deviceId >> 8),
            static_cast<uint8_t>(identity_.deviceId)};
}

// The object keeps its size: shorter text is padded with blanks, and longer text is refused before
// anything is changed.
bool SimulatedDevice::SetObjectText(uint16_t number, uint8_t sub, const std::string& text)
{
    ObjectStore::Object* object = Objects().Find(number, sub);
    if (!object || text.size() > object->data.size()) return false;
    std::fill(object->data.begin(), object->data.end(), ' ');
    std::copy(text.begin(), text.end(), object->data.begin());
    return true;
}

bool SimulatedDevice::SetOrderCode(std::string_view code, std::vector<uint16_t>* unmapped)
{
    ObjectStore& store = Objects();
    // A wrong length or a store that refuses the code ends the call before the hardware objects
    // are touched. After this point the call returns true even if some of them could not be set;
    // their numbers are in unmapped.
    if (code.size() != SimOrderCode::kLength ||
        !store.SetFactoryContents(kOrderCodeObject, kOrderCodeSub,
                                  std::vector<uint8_t>(code.begin(), code.end())))
        return false;
    const SimOrderCode::Hardware hardware = SimOrderCode::HardwareOf(code);
    // A value the order code does not give and a value the store refuses are reported alike.
    // Without a list from the caller the number is dropped silently.
    const auto set = [&](uint16_t number, const std::optional<uint8_t>& value) {
        if (!value || !store.SetFactoryContents(number, kHardwareSub, {*value})) {
            if (unmapped) unmapped->push_back(number);
        }
    };
    set(kPlatformObject, hardware.platform);
    // A slot that could not be decoded reports two numbers, its detection object and its module
    // object.
    for (size_t i = 0; i < SimOrderCode::kSlots; ++i) {
        const auto& slot = hardware.slots[i];
        set(kDetectionObjects[i], slot ? std::optional<uint8_t>(slot->detection) : std::nullopt);
        set(kModuleObjects[i], slot ? std::optional<uint8_t>(slot->hardware) : std::nullopt);
    }
    return true;
}

void SimulatedDevice::ResetToFactory()
{
    Objects().ResetToFactory();
    process_.ResetCounters();
    state_ = SimDeviceState{};
    // The fresh state replaces the message as well, so the factory text is packed in again as in
    // the constructor. Identity, faults and clock are left alone.
    state_.message = SimBytes::PackAscii(kFactoryMessage, SimDeviceState::kMessageBytes);
    ColdStart();
}

// Ends what does not survive a restart: the fixed loop current, a running calibration and held
// outputs. Object memory, counters and state_ stay, so the polling address and a stopped
// measurement outlast it. The flag set here is reported by the next DeviceStatus call.
void SimulatedDevice::ColdStart()
{
    coldStart_ = true;
    fixedCurrent_ = 0.0f;
    obx_.CancelCalibration();
    outputs_.Clear();
}

// Refresh and ObjectCommand both build their inputs here, so counters and readings follow the same
// held outputs at a given time.
SimProcessInputs SimulatedDevice::ProcessInputs(int64_t nowMs) const
{
    SimProcessInputs inputs;
    inputs.measuring = state_.measuring;
    outputs_.Feed(inputs, nowMs);
    return inputs;
}

// Brings the counters and the simulation bit up to the present clock time. Calling it again at the
// same time adds no flow, which lets ObjectCommand repeat it after a write.
void SimulatedDevice::Refresh()
{
    const int64_t now = clock_.NowMs();
    process_.Advance(Objects(), now, ProcessInputs(now));
    std::vector<uint8_t>& status = state_.additionalStatus;
    // The status field may be too short to have this byte. Setting and clearing just the one bit
    // keeps the others in the byte.
    if (status.size() > kSimulationStatusByte) {
        if (outputs_.AnyActive(now))
            status[kSimulationStatusByte] |= kSimulationActive;
        else
            status[kSimulationStatusByte] &= static_cast<uint8_t>(~kSimulationActive);
    }
}

bool SimulatedDevice::Addressed(const HartAddress& address, uint8_t command) const
{
    // A short frame is accepted for command 0 alone, and then only with the right polling address.
    // With a long frame the command does not matter.
    if (!address.longFrame) return command == 0 && address.pollingAddress == state_.pollingAddress;
    std::array<uint8_t, 5> own = UniqueAddress();
    // Bits 7 and 6 of the first byte are the master and burst bits, not part of the identity.
    return (address.unique[0] & 0x3F) == (own[0] & 0x3F) &&
           std::equal(own.begin() + 1, own.end(), address.unique.begin() + 1);
}

std::set<std::pair<uint16_t, uint8_t>> SimulatedDevice::SecretObjects() const
{
    std::set<std::pair<uint16_t, uint8_t>> secret;
    for (const auto* object : Objects().All())
        if (object->def.secret) secret.insert({object->def.number, object->def.sub});
    return secret;
}

// Picks the first fault in the list that fits and uses it up. A negative command fits any command,
// ObxBusy fits just 128 and 129, and NeverFinish is found only when the caller asks on behalf of a
// calibration start. With skip 2 and count 1, two fitting requests pass, the third gets the fault,
// and the entry is gone.
const SimFault* SimulatedDevice::TakeFault(uint8_t command, bool calibrationStart)
{
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->command >= 0 && it->command != command) continue;
        if ((it->kind == SimFaultKind::ObxBusy) && command != 128 && command != 129) continue;
        if ((it->kind == SimFaultKind::NeverFinish) != calibrationStart) continue;
        // A skipped fault does not end the search, so a later entry can still apply to the same
        // request.
        if (it->skip > 0) {
            --it->skip;
            continue;
        }
        // The copy is needed because the entry may be erased on the next line. The returned
        // pointer refers to it, so the next fault taken overwrites what the caller sees.
        takenFault_ = *it;
        // A count of zero or less is not counted down, so such a fault stays in the list.
        if (it->count > 0 && --it->count == 0) faults_.erase(it);
        return &takenFault_;
    }
    return nullptr;
}

// Not a plain getter: it clears the cold-start flag, so it should be called once for an answer. A
// second call would report the start as already over.
uint8_t SimulatedDevice::DeviceStatus()
{
    uint8_t status = 0;
    if (state_.configChanged) status |= kStatusConfigChanged;
    if (coldStart_) status |= kStatusColdStart;
    // The simulation bit that Refresh sets is among these bytes, so a held output alone is enough
    // to raise this flag.
    if (std::any_of(state_.additionalStatus.begin(), state_.additionalStatus.end(),
                    [](uint8_t b) { return b; }))
        status |= kStatusMoreStatus;
    if (FixedCurrentActive() || outputs_.LoopCurrentHeld(clock_.NowMs())) status |= kStatusCurrentFixed;
    coldStart_ = false;  // reported once after a start
    return status;
}

SimTransaction SimulatedDevice::Transact(const HartAddress& address, uint8_t command,
                                         const std::vector<uint8_t>& data)
{
    SimTransaction t;
    const int requestPreambles = identity_.requestPreambles;
    // The address is checked first so that requests for another device do not use up a fault's
    // skip or count.
    const SimFault* fault = Addressed(address, command) ? TakeFault(command) : nullptr;
    // An unanswered request still takes its time on the wire. Nothing else is touched here; the
    // next answered request makes up for the passed time in Refresh.
    if (!Addressed(address, command) || (fault && fault->kind == SimFaultKind::NoAnswer)) {
        t.wireTime =
            WireTimeModel::Exchange(address.longFrame, requestPreambles, data.size(), 0, std::nullopt);
        clock_.Add(t.wireTime);
        return t;
    }
    // Has to run before the command, so that counters and the simulation bit match the time at
    // which the answer is built.
    Refresh();
    HartAnswer answer;
    // These three faults replace Execute, so the command has no effect on the device.
    // ShortResponse below cuts the answer after the command has done its work.
    if (fault && fault->kind == SimFaultKind::Busy)
        answer = HartAnswer::Error(kBusy);
    else if (fault && fault->kind == SimFaultKind::CommandError)
        answer = HartAnswer::Error(fault->responseCode);
    else if (fault && fault->kind == SimFaultKind::ObxBusy)
        answer = ObxServer::BusyHeader(data);
    else
        answer = Execute(command, data);
    if (fault && fault->kind == SimFaultKind::ShortResponse && answer.data.size() > fault->keepBytes)
        answer.data.resize(fault->keepBytes);
    // Set before DeviceStatus is called, so the answer to a write already reports the change.
    if (answer.changedConfiguration) state_.configChanged = true;

    t.answered = true;
    t.responseCode = answer.code;
    t.deviceStatus = DeviceStatus();
    if (resetPending_) {  // the device answers first, then restarts
        resetPending_ = false;
        // DeviceStatus has run by now, so the cold-start flag waits for the next answer.
        // Restarting earlier would spend it on the answer to the reset command itself.
        ColdStart();
    }
    t.data = std::move(answer.data);
    // Uses the data size after any cut and the preamble count after the command, so a command 59
    // answer is already timed with the new count.
    t.wireTime = WireTimeModel::Exchange(address.longFrame, requestPreambles, data.size(),
                                         state_.responsePreambles, t.data.size());
    // The clock moves last; all of the command's work above sees the time at which the exchange
    // began.
    clock_.Add(t.wireTime);
    return t;
}

HartAnswer SimulatedDevice::Execute(uint8_t command, const std::vector<uint8_t>& data)
{
    switch (command) {
        case 0:
            return Identify();
        case 6:
            return WritePollingAddress(data);
        case 12:
            // The last field tells Transact whether to set the configuration-changed flag; reads
            // pass false.
            return HartAnswer{kSuccess, state_.message, false};
        case 13:
            return TagDescriptorDate();
        case 14:
            return SensorInformation();
        case 16:
            return FinalAssemblyNumber();
        case 17:
            return WriteMessage(data);
        case 38:
            // Cleared before Transact collects the status, so the answer to this command already
            // shows the flag gone.
            state_.configChanged = false;
            return HartAnswer{};
        case 40:
            return FixCurrent(data);
        case 42:
            // Just noted here; Transact restarts the device once the status byte is made.
            resetPending_ = true;
            return HartAnswer{};
        case 45:
            return TrimCurrent(data, state_.loopZeroTrim);
        case 46:
            return TrimCurrent(data, state_.loopGainTrim);
        case 48:
            return HartAnswer{kSuccess, state_.additionalStatus, false};
        case 59:
            return WritePreambles(data);
        case 128:
            return ObjectCommand(data);
        case 129:
            return DeviceFunction(data);
        case 131:
            return obx_.DelayedStatus(clock_.NowMs());
        case 171:
            return IdentStructure(data);
        default:
            return HartAnswer::Error(kNotImplemented);
    }
}

HartAnswer SimulatedDevice::ObjectCommand(const std::vector<uint8_t>& data)
{
    const int64_t now = clock_.NowMs();
    const bool read = data.size() >= 5 && data[3] == ObxServer::kControlRead;
    // Object number with the high byte first, then sub-number and control byte. Short requests
    // leave zeros here and still go to obx_, which decides on the answer.
    const uint16_t number = data.size() >= 2 ? static_cast<uint16_t>(data[0] << 8 | data[1]) : 0;
    const uint8_t sub = data.size() >= 3 ? data[2] : 0;
    // TakeFault stands last because it uses the fault up: it may be asked only when this read is
    // about to start a calibration. The hang must be set before the Object call below handles the
    // request.
    if (read && FindSimCalibration(number, sub) && !obx_.CalibrationRunning(now) && TakeFault(128, true))
        obx_.HangNextCalibration();
    const SimMeasurement measured{SimProcess::Conductivity(now), SimProcess::CoilTemperature(now)};
    HartAnswer answer = obx_.Object(data, state_, now, measured);
    // Response code 0 is not enough, since the control byte in the answer has its own verdict. The
    // five bytes are the header, with the object's data behind it.
    const bool accepted =
        answer.code == 0 && answer.data.size() >= 5 && answer.data[3] == ObxServer::kControlAccepted;
    if (accepted && read) {
        const std::optional<std::vector<uint8_t>> live =
            process_.Reading(Objects(), number, sub, now, ProcessInputs(now));
        // Live bytes go in only if they are exactly as long as the stored data: a float fits an
        // answer of 9 bytes, a counter one of 13. The store itself is not changed.
        if (live && live->size() == answer.data.size() - 5)
            std::copy(live->begin(), live->end(), answer.data.begin() + 5);
    } else if (accepted && data[3] == ObxServer::kControlWrite) {
        // Comes after the Object call because the outputs read the written value back from the
        // store. The counters were brought up to now when Transact called Refresh, so a counter
        // write starts from a clean point in time.
        outputs_.Written(Objects(), number, sub, now);
        process_.Written(number, sub, now);
        Refresh();  // a test shows in the answer's status already
    }
    return answer;
}

HartAnswer SimulatedDevice::Identify() const
{
    const SimIdentity& id = identity_;
    // Twelve bytes, led by HART's expansion code 254; the device id closes them, most significant
    // byte first.
    return HartAnswer{kSuccess,
                      {254, id.manufacturerId, id.deviceTypeId, id.requestPreambles, id.universalRevision,
                       id.deviceRevision, id.softwareRevision, id.hardwareRevision, id.flags,
                       static_cast<uint8_t>(id.deviceId >> 16), static_cast<uint8_t>(id.deviceId >> 8),
                       static_cast<uint8_t>(id.deviceId)},
                      false};
}

HartAnswer SimulatedDevice::TagDescriptorDate() const
{
    // The same memory the OBX identity objects show, in HART coding.
    const ObjectStore::Object* tag = Objects().Find(kTagObject, kIdentitySub);
    const ObjectStore::Object* descriptor = Objects().Find(kDescriptorObject, kIdentitySub);
    const ObjectStore::Object* date = Objects().Find(kDateObject, kIdentitySub);
    if (!tag || !descriptor || !date || date->data.size() < 3) return HartAnswer::Error(kNotImplemented);
    // HART packs four characters into three bytes, so 6 bytes hold a tag of 8 characters and 12
    // bytes a descriptor of 16. With the date's 3 bytes the answer is 21 bytes long.
    std::vector<uint8_t> data = SimBytes::PackAscii(std::string(tag->data.begin(), tag->data.end()), 6);
    std::vector<uint8_t> packed =
        SimBytes::PackAscii(std::string(descriptor->data.begin(), descriptor->data.end()), 12);
    data.insert(data.end(), packed.begin(), packed.end());
    data.insert(data.end(), date->data.begin(), date->data.begin() + 3);
    return HartAnswer{kSuccess, data, false};
}

HartAnswer SimulatedDevice::SensorInformation() const
{
    std::vector<uint8_t> data = {static_cast<uint8_t>(kSensorSerial >> 16),
                                 static_cast<uint8_t>(kSensorSerial >> 8),
                                 static_cast<uint8_t>(kSensorSerial), kMetresPerSecond};
    // Floats go out most significant byte first here, whereas the objects keep them least
    // significant first. Serial number, unit and three floats make 16 bytes.
    for (float value : {kSensorUpperLimit, kSensorLowerLimit, kSensorMinimumSpan}) {
        std::vector<uint8_t> bytes = SimBytes::FloatBigEndian(value);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    return HartAnswer{kSuccess, data, false};
}

HartAnswer SimulatedDevice::FinalAssemblyNumber() const
{
    const ObjectStore::Object* number = Objects().Find(kFinalAssemblyObject, kIdentitySub);
    if (!number || number->data.size() < 3) return HartAnswer::Error(kNotImplemented);
    const std::vector<uint8_t>& d = number->data;  // least significant byte first in the object
    return HartAnswer{kSuccess, {d[2], d[1], d[0]}, false};
}

HartAnswer SimulatedDevice::WritePollingAddress(const std::vector<uint8_t>& data)
{
    if (data.empty()) return HartAnswer::Error(kTooFewDataBytes);
    if (data[0] > 15) return HartAnswer::Error(kInvalidSelection);
    state_.pollingAddress = data[0];
    if (state_.pollingAddress != 0) fixedCurrent_ = 0.0f;  // multidrop parks the loop current
    return HartAnswer{kSuccess, {data[0]}, true};
}

HartAnswer SimulatedDevice::WriteMessage(const std::vector<uint8_t>& data)
{
    if (data.size() < SimDeviceState::kMessageBytes) return HartAnswer::Error(kTooFewDataBytes);
    // Bytes beyond the message length are ignored, and the answer returns what was stored.
    state_.message.assign(data.begin(), data.begin() + SimDeviceState::kMessageBytes);
    return HartAnswer{kSuccess, state_.message, true};
}

HartAnswer SimulatedDevice::FixCurrent(const std::vector<uint8_t>& data)
{
    if (data.size() < 4) return HartAnswer::Error(kTooFewDataBytes);
    // Checked before the value, so in multidrop even a request for 0 is refused.
    if (state_.pollingAddress != 0) return HartAnswer::Error(kMultidropMode);
    const float current = SimBytes::FloatFromBigEndian(data.data());
    // Milliamperes, unlike the amperes of the test objects. 0 gives the loop back to the
    // measurement; 2.0 is too small, and the negated form sends NaN the same way.
    if (!(current == 0.0f || current >= 3.6f)) return HartAnswer::Error(kTooSmall);
    if (current > 22.0f) return HartAnswer::Error(kTooLarge);
    fixedCurrent_ = current;
    return HartAnswer{kSuccess, SimBytes::FloatBigEndian(current), false};
}

// Stores the reading as given in the trim field the caller passes, zero or gain; no correction is
// calculated from it. The loop must be at a fixed current, since a reading of a moving current
// would mean nothing.
HartAnswer SimulatedDevice::TrimCurrent(const std::vector<uint8_t>& data, float& reading)
{
    if (data.size() < 4) return HartAnswer::Error(kTooFewDataBytes);
    if (!FixedCurrentActive()) return HartAnswer::Error(kWrongCurrentMode);
    const float value = SimBytes::FloatFromBigEndian(data.data());
    // Written as a negation so that NaN is refused too; 0 itself is accepted.
    if (!(value >= 0.0f)) return HartAnswer::Error(kTooSmall);
    if (value > 25.0f) return HartAnswer::Error(kTooLarge);
    reading = value;
    return HartAnswer{kSuccess, SimBytes::FloatBigEndian(value), true};
}

HartAnswer SimulatedDevice::WritePreambles(const std::vector<uint8_t>& data)
{
    if (data.empty()) return HartAnswer::Error(kTooFewDataBytes);
    if (data[0] < 2) return HartAnswer::Error(kTooSmall);
    if (data[0] > 20) return HartAnswer::Error(kTooLarge);
    state_.responsePreambles = data[0];
    return HartAnswer{kSuccess, {data[0]}, true};
}

HartAnswer SimulatedDevice::DeviceFunction(const std::vector<uint8_t>& data)
{
    if (data.size() < 5) return HartAnswer::Error(kTooFewDataBytes);
    // Functions live under object 0, sub-number 0, with the function flag 0x80 in the first byte.
    if (data[0] != 0x80 || data[1] != 0 || data[2] != 0) return HartAnswer::Error(kInvalidSelection);
    // Answers begin with the five header bytes of the request; the text function adds ten more,
    // for 15 in all.
    HartAnswer answer{kSuccess, {data.begin(), data.begin() + 5}, false};
    switch (data[3]) {
        case kInfoText: {
            // The text in its field, padded with blanks.
            std::array<uint8_t, kInfoTextBytes> field;
            field.fill(' ');
            // The smaller of the two sizes keeps a longer text from running past the field.
            std::copy_n(kInfoTextValue.begin(), std::min(kInfoTextValue.size(), kInfoTextBytes),
                        field.begin());
            answer.data.insert(answer.data.end(), field.begin(), field.end());
            break;
        }
        // Both starts do the same here, and both wait until the answer has been made.
        case kColdStartFunction:
        case kWarmStart:
            resetPending_ = true;
            break;
        case kStopMeasuring:
            // FlowAt then gives zero flow unless a test holds one; temperatures and conductivity
            // go on changing.
            state_.measuring = false;
            break;
        case kStartMeasuring:
            state_.measuring = true;
            break;
        case kErrorReset:
            // Zeroes the bytes but keeps their number. The simulation bit goes as well and comes
            // back with the next Refresh if an output is still held.
            std::fill(state_.additionalStatus.begin(), state_.additionalStatus.end(), 0);
            break;
        default:
            return HartAnswer::Error(kInvalidSelection);
    }
    return answer;
}

HartAnswer SimulatedDevice::IdentStructure(const std::vector<uint8_t>& data) const
{
    if (data.size() < 2) return HartAnswer::Error(kTooFewDataBytes);
    const uint16_t module = static_cast<uint16_t>(data[0] << 8 | data[1]);
    const ObjectStore::Object* object = Objects().Find(module, 29);
    // The exact length is what lets HartIdentLayout index the bytes without checks of its own.
    if (!object || object->data.size() != 30) return HartAnswer::Error(kInvalidSelection);
    return HartAnswer{kSuccess, HartIdentLayout(module, object->data), false};
}

}  // namespace frame
