#pragma once
// The runtime's connection-validation object. When the communication manager has connected to a
// device it fills in the device's identity and, while Enabled, raises ConnectionIsValidated; a
// handler that sets the cancel flag makes the manager drop the connection again.
#include "platform/core/ComObject.h"
#include "platform/core/Event.h"
#include "platform/core/Variant.h"

namespace runtime {

class ConnectionValidator : public platform::ComObject {
public:
    // Off until the DTM object has finished its creation; connections are then accepted unasked.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The connected device's identity as Long values; Empty before the first connection.
    const platform::Variant& ManufacturerId() const { return manufacturerId_; }
    const platform::Variant& DeviceTypeId() const { return deviceTypeId_; }
    const platform::Variant& Revision() const { return revision_; }
    const platform::Variant& SubRevision() const { return subRevision_; }
    const platform::Variant& DeviceId() const { return deviceId_; }

    void SetIdentity(int32_t manufacturerId, int32_t deviceTypeId, int32_t revision, int32_t subRevision,
                     int32_t deviceId);
    void ClearIdentity();

    // Raises ConnectionIsValidated when enabled; the result is the cancel flag the handlers left.
    bool Validate();

    platform::Event<bool&> ConnectionIsValidated;  // cancel flag, by reference

private:
    bool enabled_ = false;
    platform::Variant manufacturerId_;
    platform::Variant deviceTypeId_;
    platform::Variant revision_;
    platform::Variant subRevision_;
    platform::Variant deviceId_;
};

}  // namespace runtime
