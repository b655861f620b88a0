#pragma once
// One HART transaction: the command and request bytes the data model builds, and the response the
// device gave. Values that were never set are Empty.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {

class TransactionRequest {
public:
    // The command number (0..255) as a 16-bit integer; Empty before a request was built.
    const platform::Variant& CommandNumber() const { return commandNumber_; }
    void SetCommandNumber(int32_t command);

    // Byte arrays (lower bound 0); Empty before set.
    const platform::Variant& RequestData() const { return requestData_; }
    void SetRequestData(const platform::Variant& data);
    const platform::Variant& ResponseData() const { return responseData_; }
    void SetResponseData(const platform::Variant& data);

    // The response code byte and the field-device status byte of the answer; Empty until one arrived.
    const platform::Variant& ResponseCode() const { return responseCode_; }
    void SetResponseCode(uint8_t code) { responseCode_ = platform::Variant(code); }
    const platform::Variant& DeviceStatus() const { return deviceStatus_; }
    void SetDeviceStatus(uint8_t status) { deviceStatus_ = platform::Variant(status); }

    // Why the data model could not build the request; empty when it was built or has no command.
    const std::string& BuildError() const { return buildError_; }
    void SetBuildError(const std::string& why) { buildError_ = why; }

    // Forgets the response, for a repeat of the same request.
    void ClearResponse();

    std::vector<uint8_t> RequestBytes() const;
    std::vector<uint8_t> ResponseBytes() const;

private:
    platform::Variant commandNumber_;
    platform::Variant requestData_;
    platform::Variant responseData_;
    platform::Variant responseCode_;
    platform::Variant deviceStatus_;
    std::string buildError_;
};

}  // namespace runtime
