#pragma once
// A simulated Corvex flow converter behind the HART channel. It answers the universal and
// common-practice commands the DTM uses (0, 6, 12, 13, 14, 16, 17, 38, 40, 42, 45, 46, 48, 59), the OBX
// commands 128 (objects), 129 (device functions) and 131 (delayed calibration), and the identity
// structures of command 171, with the response codes and device status a HART 5 slave gives.
// It measures a live process on its own time (SimClock), runs output tests and delayed
// calibrations on that time, and can be asked for faults; its memory can be saved to and loaded
// from a file.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/sim/HartAddress.h"
#include "frame/sim/HartAnswer.h"
#include "frame/sim/ObxServer.h"
#include "frame/sim/SimClock.h"
#include "frame/sim/SimDeviceState.h"
#include "frame/sim/SimFault.h"
#include "frame/sim/SimIdentity.h"
#include "frame/sim/SimOutputs.h"
#include "frame/sim/SimProcess.h"
#include "frame/sim/SimTransaction.h"

namespace frame {

class SimulatedDevice {
public:
    // Device-status bits.
    static constexpr uint8_t kStatusMalfunction = 0x80;
    static constexpr uint8_t kStatusConfigChanged = 0x40;
    static constexpr uint8_t kStatusColdStart = 0x20;
    static constexpr uint8_t kStatusMoreStatus = 0x10;
    static constexpr uint8_t kStatusCurrentFixed = 0x08;
    // Command 48, byte 8 (standardized status 0): an output or input is under test.
    static constexpr size_t kSimulationStatusByte = 8;
    static constexpr uint8_t kSimulationActive = 0x01;

    SimulatedDevice();
    explicit SimulatedDevice(std::span<const SimObjectDef> objectTable);

    // One request frame; `answered` is false when the device stayed silent (wrong address, fault).
    SimTransaction Transact(const HartAddress& address, uint8_t command, const std::vector<uint8_t>& data);

    const SimIdentity& Identity() const { return identity_; }
    void SetFirmwareRevision(uint8_t revision, uint8_t subRevision);
    // The long-frame address of this device (primary master bit set).
    std::array<uint8_t, 5> UniqueAddress() const;

    void AddFault(const SimFault& fault) { faults_.push_back(fault); }
    void ClearFaults() { faults_.clear(); }

    SimDeviceState& State() { return state_; }
    const SimDeviceState& State() const { return state_; }
    // What the device keeps beside its memory and tells or does later by itself: a cold start it has yet
    // to report, a restart due after its next answer, the last calibration, the held outputs and the fixed
    // loop current. Taken with the memory, it is put back with it.
    struct Pending {
        bool coldStart = false;
        bool resetPending = false;
        float fixedCurrent = 0.0f;
        ObxServer::Calibrations calibrations;
        SimOutputs outputs;
    };
    Pending PendingNow() const
    {
        return {coldStart_, resetPending_, fixedCurrent_, obx_.CalibrationsNow(), outputs_};
    }
    void PutPending(const Pending& pending)
    {
        coldStart_ = pending.coldStart;
        resetPending_ = pending.resetPending;
        fixedCurrent_ = pending.fixedCurrent;
        obx_.PutCalibrations(pending.calibrations);
        outputs_ = pending.outputs;
    }
    ObjectStore& Objects() { return obx_.Store(); }
    const ObjectStore& Objects() const { return obx_.Store(); }
    // Object number and sub-number of the objects that hold access codes.
    std::set<std::pair<uint16_t, uint8_t>> SecretObjects() const;
    // Puts `text` into an object, filled with blanks; false when the object is unknown or too small.
    bool SetObjectText(uint16_t number, uint8_t sub, const std::string& text);
    // Builds the device as the 10-character order code says: the order-code object, the hardware
    // platform and the detected and configured module of each slot, as current and factory contents.
    // Objects for which the code names no hardware keep their contents; their numbers go into
    // `unmapped` when given. False, and nothing changed, for a code of another length (or a device
    // without the order-code object).
    bool SetOrderCode(std::string_view code, std::vector<uint16_t>* unmapped = nullptr);

    // Back to the factory state and a cold start.
    void ResetToFactory();
    bool FixedCurrentActive() const { return fixedCurrent_ != 0.0f; }

    // The device's time: the wire time of its exchanges, the time added by hand and the time an
    // attached clock has moved since it was attached.
    void AttachClock(std::shared_ptr<const platform::IClock> clock) { clock_.Attach(std::move(clock)); }
    void AdvanceTime(int64_t milliseconds) { clock_.Advance(milliseconds); }
    // A paced channel lets the wire time pass on the attached clock; it is then not added again.
    void CountWireTime(bool count) { clock_.CountWireTime(count); }
    int64_t NowMs() const { return clock_.NowMs(); }
    const SimOutputs& Outputs() const { return outputs_; }

private:
    void SetSerialNumbers();
    // A calibration start takes only the faults that hit calibrations, other requests the others.
    const SimFault* TakeFault(uint8_t command, bool calibrationStart = false);
    // Brings the process, the output tests and the status they show to the device's time.
    void Refresh();
    SimProcessInputs ProcessInputs(int64_t nowMs) const;
    HartAnswer Execute(uint8_t command, const std::vector<uint8_t>& data);
    HartAnswer ObjectCommand(const std::vector<uint8_t>& data);
    HartAnswer Identify() const;
    HartAnswer TagDescriptorDate() const;
    HartAnswer SensorInformation() const;
    HartAnswer FinalAssemblyNumber() const;
    HartAnswer WritePollingAddress(const std::vector<uint8_t>& data);
    HartAnswer WriteMessage(const std::vector<uint8_t>& data);
    HartAnswer FixCurrent(const std::vector<uint8_t>& data);
    HartAnswer TrimCurrent(const std::vector<uint8_t>& data, float& reading);
    HartAnswer WritePreambles(const std::vector<uint8_t>& data);
    HartAnswer DeviceFunction(const std::vector<uint8_t>& data);
    HartAnswer IdentStructure(const std::vector<uint8_t>& data) const;
    void ColdStart();
    uint8_t DeviceStatus();
    bool Addressed(const HartAddress& address, uint8_t command) const;

    SimIdentity identity_;
    SimDeviceState state_;
    ObxServer obx_;
    SimClock clock_;
    SimProcess process_;
    SimOutputs outputs_;
    std::deque<SimFault> faults_;
    SimFault takenFault_;
    bool coldStart_ = true;
    bool resetPending_ = false;
    float fixedCurrent_ = 0.0f;  // mA; 0 = the loop current follows the measurement
};

}  // namespace frame
