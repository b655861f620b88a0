/*
 * Answers object reads and writes from the store and runs at most one simulated calibration at a
 * time. Reading a start object begins a calibration, whose result is computed at once but held
 * back until the device's time reaches its end. No timer runs: each call passes the time in, and
 * Object and DelayedStatus both store a finished result when they notice it. The finished
 * calibration stays in calibration_, so its status can be asked for repeatedly until another one
 * starts or it is cancelled.
 */
#include "frame/sim/ObxServer.h"

#include "frame/sim/SimBytes.h"

namespace frame {
namespace {

constexpr uint8_t kTooFewDataBytes = 5;
constexpr uint8_t kInvalidSelection = 2;
constexpr uint8_t kParameterTooLarge = 3;
constexpr uint8_t kAccessRestricted = 16;

constexpr uint16_t kStatusObject = 32765;  // command 48 over OBX
constexpr uint8_t kStatusSub = 29;
constexpr uint16_t kPollingAddressObject = 14003;  // command 6 over OBX
constexpr uint8_t kPollingAddressSub = 33;

constexpr uint8_t kDelayedNone = 0;
constexpr uint8_t kDelayedRunning = 128;
constexpr uint8_t kDelayedDone = 64;

// Objects that show HART settings are brought up to date before they are read.
void ShowHartSettings(ObjectStore::Object& object, const SimDeviceState& state)
{
    const SimObjectDef& def = object.def;
    const std::vector<uint8_t>& additionalStatus = state.additionalStatus;
    // Byte 18 is the last one read, hence at least 19. The object itself must have room for 11
    // bytes, since indexes 0 to 10 are filled.
    if (def.number == kStatusObject && def.sub == kStatusSub && additionalStatus.size() >= 19) {
        // Device-specific status bytes 0-5 and 14-18 of command 48, in that order.
        object.data.assign(object.data.size(), 0);
        for (size_t i = 0; i < 6; ++i) object.data[i] = additionalStatus[i];
        for (size_t i = 0; i < 5; ++i) object.data[6 + i] = additionalStatus[14 + i];
    }
    if (def.number == kPollingAddressObject && def.sub == kPollingAddressSub && !object.data.empty()) {
        object.data.assign(object.data.size(), 0);
        object.data[0] = state.pollingAddress;
    }
}

}  // namespace

ObxServer::ObxServer(std::span<const SimObjectDef> table) : store_(table) {}

std::vector<uint8_t> ObxServer::Header(const SimObjectDef& def, uint8_t control, uint8_t length)
{
    // The number goes high byte first: object 14003 with sub-number 33 starts 36 B3 21 in hex.
    return {static_cast<uint8_t>(def.number >> 8), static_cast<uint8_t>(def.number & 0xFF), def.sub, control,
            length};
}

HartAnswer ObxServer::BusyHeader(const std::vector<uint8_t>& request)
{
    if (request.size() < 5) return HartAnswer::Error(kTooFewDataBytes);
    // Echoes the requested object without looking it up, so even an unknown object gets the busy
    // header.
    return HartAnswer{0, {request[0], request[1], request[2], kControlBusy, 0}, false};
}

HartAnswer ObxServer::Object(const std::vector<uint8_t>& request, const SimDeviceState& state, int64_t nowMs,
                             const SimMeasurement& measured)
{
    if (request.size() < 5) return HartAnswer::Error(kTooFewDataBytes);
    // Done before the lookup, so that a read of the object that keeps the result already shows it
    // in this same answer.
    if (calibration_ && !CalibrationRunning(nowMs)) KeepResult(*calibration_);  // done, polled or not
    const uint16_t number = static_cast<uint16_t>(request[0] << 8 | request[1]);
    ObjectStore::Object* object = store_.Find(number, request[2]);
    if (!object) return HartAnswer::Error(kInvalidSelection);
    switch (request[3]) {
        case kControlRead:
            return Read(*object, state, nowMs, measured);
        case kControlWrite:
            return Write(*object, request);
        default:
            return HartAnswer::Error(kInvalidSelection);
    }
}

bool ObxServer::CalibrationRunning(int64_t nowMs) const
{
    // The end itself counts as done: with doneAtMs 5000 it runs at 4999 and is finished at 5000. A
    // hanging one never ends by time.
    return calibration_ && (calibration_->hangs || nowMs < calibration_->doneAtMs);
}

HartAnswer ObxServer::StartCalibration(ObjectStore::Object& object, const SimCalibrationDef& def,
                                       int64_t nowMs, const SimMeasurement& measured)
{
    // A second start while one runs is answered as busy and leaves the running one untouched.
    if (CalibrationRunning(nowMs)) return HartAnswer{0, Header(object.def, kControlBusy, 0), false};
    // The result is fixed from the measurement at the start, so later changes of the measured
    // value do not alter it. The hang request is used up by this one start.
    calibration_ = RunningCalibration{def, SimCalibrationResult(def, store_, measured),
                                      nowMs + SimCalibrationRunMs(def), hangNext_};
    hangNext_ = false;
    object.data.assign(object.data.size(), 0);
    // The delay goes low byte first, unlike the object number in the header: 300 tenths give 2C
    // 01. The start object needs at least two bytes for it.
    object.data[0] = static_cast<uint8_t>(def.delayTenths & 0xFF);
    object.data[1] = static_cast<uint8_t>(def.delayTenths >> 8);
    HartAnswer answer{0, Header(object.def, kControlAccepted, object.def.size), false};
    answer.data.insert(answer.data.end(), object.data.begin(), object.data.end());
    return answer;
}

HartAnswer ObxServer::Read(ObjectStore::Object& object, const SimDeviceState& state, int64_t nowMs,
                           const SimMeasurement& measured)
{
    const SimObjectDef& def = object.def;
    if (def.access == SimAccess::WriteOnly) return HartAnswer::Error(kAccessRestricted);
    ShowHartSettings(object, state);
    // For a start object the read is the trigger: the answer carries the delay instead of the
    // stored contents.
    if (std::optional<SimCalibrationDef> calibration = FindSimCalibration(def.number, def.sub))
        return StartCalibration(object, *calibration, nowMs, measured);
    HartAnswer answer{0, Header(def, kControlAccepted, def.size), false};
    answer.data.insert(answer.data.end(), object.data.begin(), object.data.end());
    return answer;
}

HartAnswer ObxServer::Write(ObjectStore::Object& object, const std::vector<uint8_t>& request)
{
    const SimObjectDef& def = object.def;
    if (def.access == SimAccess::ReadOnly) return HartAnswer::Error(kAccessRestricted);
    const size_t length = request[4];
    // `data` is def.size bytes long, so this limit keeps the copy below inside the object.
    if (length > def.size) return HartAnswer::Error(kParameterTooLarge);
    // Cannot wrap below zero, because Object has already refused requests shorter than five bytes.
    // Bytes beyond the stated length are ignored.
    if (request.size() - 5 < length) return HartAnswer::Error(kTooFewDataBytes);
    // A short write replaces only the start: length 3 on an 8-byte object changes bytes 0 to 2 and
    // keeps 3 to 7. The answer still returns all 8 bytes after the header.
    std::copy(request.begin() + 5, request.begin() + 5 + static_cast<std::ptrdiff_t>(length),
              object.data.begin());
    HartAnswer answer{0, Header(def, kControlAccepted, def.size), true};
    answer.data.insert(answer.data.end(), object.data.begin(), object.data.end());
    return answer;
}

HartAnswer ObxServer::DelayedStatus(int64_t nowMs)
{
    std::vector<uint8_t> record(kDelayedRecordBytes, 0);
    if (!calibration_) {
        record[0] = kDelayedNone;
        return HartAnswer{0, record, false};
    }
    const SimCalibrationDef& def = calibration_->def;
    // Names the start object in the record, while running as well as when done; the result bytes
    // stay zero until it is done.
    record[1] = static_cast<uint8_t>(def.number >> 8);
    record[2] = static_cast<uint8_t>(def.number & 0xFF);
    record[3] = def.sub;
    record[4] = kControlAccepted;
    record[5] = 6;
    if (CalibrationRunning(nowMs)) {
        record[0] = kDelayedRunning;
        return HartAnswer{0, record, false};
    }
    KeepResult(*calibration_);
    record[0] = kDelayedDone;
    std::vector<uint8_t> result = SimBytes::FloatLittleEndian(calibration_->result);
    // The float takes bytes 8 to 11 and `values` follows low byte first in 12 and 13, which fills
    // the 14-byte record to its end.
    std::copy(result.begin(), result.end(), record.begin() + 8);
    record[12] = static_cast<uint8_t>(def.values & 0xFF);
    record[13] = static_cast<uint8_t>((def.values >> 8) & 0xFF);
    return HartAnswer{0, record, false};
}

void ObxServer::KeepResult(RunningCalibration& calibration)
{
    ObjectStore::Object* kept = store_.Find(calibration.def.keptIn, calibration.def.keptInSub);
    // The `kept` flag lets the result be stored once per calibration; without it each later
    // request would overwrite whatever was written to that object since. Callers must first make
    // sure that the calibration is no longer running.
    if (calibration.kept || !kept || kept->data.size() < 4) return;
    calibration.kept = true;
    const std::vector<uint8_t> bytes = SimBytes::FloatLittleEndian(calibration.result);
    std::copy(bytes.begin(), bytes.end(), kept->data.begin());
}

}  // namespace frame
