/*
 * Keeps the identity of the connected device as Variants and lets event handlers refuse the
 * connection through one shared flag.
 */
#include "runtime/ConnectionValidator.h"

namespace runtime {

void ConnectionValidator::SetIdentity(int32_t manufacturerId, int32_t deviceTypeId, int32_t revision,
                                      int32_t subRevision, int32_t deviceId)
{
    manufacturerId_ = platform::Variant(manufacturerId);
    deviceTypeId_ = platform::Variant(deviceTypeId);
    revision_ = platform::Variant(revision);
    subRevision_ = platform::Variant(subRevision);
    deviceId_ = platform::Variant(deviceId);
}

void ConnectionValidator::ClearIdentity()
{
    manufacturerId_ = {};
    deviceTypeId_ = {};
    revision_ = {};
    subRevision_ = {};
    deviceId_ = {};
}

bool ConnectionValidator::Validate()
{
    // Starting from false means a connection is accepted while validation is off or when no
    // handler touches the flag.
    bool cancel = false;
    if (enabled_) ConnectionIsValidated.Raise(cancel);
    return cancel;
}

}  // namespace runtime
