#pragma once
// HART transactions of the data model: the request bytes of an element or a group (OBX objects with
// their object header), and the response: response-code class, command-error text, decoding, busy
// repetition and the device-status mirror "DevState".
#include <cstdint>
#include <memory>

#include "runtime/CommError.h"
#include "tolvane/datamodel/HartEnvironment.h"

namespace runtime {
class IPrivateDataElement;
class TransactionRequest;
}  // namespace runtime

namespace tolvane::HartTransactions {

// The element that mirrors the device status of every answer.
inline constexpr const char* kDeviceStatusElement = "DevState";
// A busy device is asked again at most this many times in a row.
inline constexpr int32_t kMaxBusyRetries = 6;
// Communication error of a response that does not answer the request (echoed object address or
// control byte) or, with a success code, is too short for what it should hold: the runtime's
// "bad response". The next answer that fits clears it.
inline constexpr int32_t kCommErrorResponseMismatch = runtime::CommError::StatusBits(runtime::ceBadResponse);

// What a HART response code (the code And 127) means for the elements of the transaction.
struct ResponseClass {
    int32_t Class = 0;              // value of the device/command error nibble
    int32_t StatusBits = 0;         // the nibble in place: Class << 20
    bool DecodeSingle = true;       // a single element's values are decoded (not on busy, not implemented)
    bool ResetsBusyCounter = true;  // classes without bit 0x200000
};
ResponseClass ClassifyResponseCode(int32_t code);

// The command number and request bytes of the element (a group: every member of the transaction).
// False, with the transaction untouched, when the element has no command for the direction or its
// request cannot be built (a value that does not fit its coding, an OBX request without its header).
bool BuildTransactionRequest(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<clsDataElement>& element);

// Processes the device's answer to a request built by BuildTransactionRequest. False when the
// transaction holds no command or no response code, and when the response was refused as not
// answering the request (the elements then keep their values and carry the error in their status).
// `BusyRetryCount` is the data model's counter of busy answers repeated in a row.
bool ReadTransactionResponse(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<clsDataElement>& element,
                             int32_t& BusyRetryCount);

// The same for an element as the runtime hands it over; an element that is no data element of the
// DTM builds and reads nothing (False).
bool BuildTransactionRequest(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<runtime::IPrivateDataElement>& element);
bool ReadTransactionResponse(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<runtime::IPrivateDataElement>& element,
                             int32_t& BusyRetryCount);

}  // namespace tolvane::HartTransactions
