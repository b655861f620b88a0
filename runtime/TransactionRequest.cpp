/*
 * Keeps the parts of one HART transaction as Variants, so that Empty can tell a value never set
 * from a zero-length array. Both data setters go through CheckedBytes, so the stored data is
 * either Empty or a byte array, and BytesOf relies on no more than that.
 */
#include "runtime/TransactionRequest.h"

#include <string>

#include "platform/core/VbError.h"

namespace runtime {

namespace {

constexpr const char* kSource = "TransactionRequest";

platform::Variant CheckedBytes(const platform::Variant& data)
{
    if (data.IsEmpty()) return data;
    const auto* array = data.Get<platform::ByteArray>();
    if (!array)
        throw platform::VbError(platform::vbErrTypeMismatch, kSource,
                                "Transaction data must be a byte array");
    return platform::Variant::Bytes(array->data);  // lower bound 0, whatever came in
}

std::vector<uint8_t> BytesOf(const platform::Variant& data)
{
    const auto* array = data.Get<platform::ByteArray>();
    return array ? array->data : std::vector<uint8_t>{};
}

}  // namespace

void TransactionRequest::SetCommandNumber(int32_t command)
{
    // Checked at full width before the cast to 16 bits; -1 or 256 throws and leaves the previous
    // number in place.
    if (command < 0 || command > 255) {
        throw platform::VbError(platform::vbErrInvalidProcedureCall, kSource,
                                "HART command number " + std::to_string(command) + " is outside 0 to 255");
    }
    commandNumber_ = platform::Variant(static_cast<int16_t>(command));
}

void TransactionRequest::SetRequestData(const platform::Variant& data)
{
    requestData_ = CheckedBytes(data);
}

void TransactionRequest::SetResponseData(const platform::Variant& data)
{
    responseData_ = CheckedBytes(data);
}

// The command number, request bytes and build error stay, so the same request can go out again.
void TransactionRequest::ClearResponse()
{
    responseData_ = {};
    responseCode_ = {};
    deviceStatus_ = {};
}

std::vector<uint8_t> TransactionRequest::RequestBytes() const
{
    return BytesOf(requestData_);
}

std::vector<uint8_t> TransactionRequest::ResponseBytes() const
{
    return BytesOf(responseData_);
}

}  // namespace runtime
