/*
 * Turns a communication error code into a text and merges it into the status word of a data
 * element.
 */
#include "runtime/CommError.h"

#include "runtime/IPrivateDataElement.h"

namespace runtime::CommError {

std::string Text(CommErrorCode code)
{
    switch (code) {
        case ceNone:
            return "no error";
        case ceNoAnswer:
            return "the device did not answer";
        case ceBadResponse:
            return "the answer of the device could not be read";
        case ceNotConnected:
            return "there is no connection to the device";
        case ceRequestRefused:
            return "the request could not be sent";
    }
    // Reached for values outside the enumeration, which are shown by number.
    return "communication error " + std::to_string(static_cast<int32_t>(code));
}

bool Apply(IPrivateDataElement& element, CommErrorCode code)
{
    const int32_t before = element.GetStatusFlags();
    const int32_t after = (before & ~kStatusMask) | StatusBits(code);
    // An unchanged word is not written back. For example, 0x10003 with ceBadResponse becomes
    // 0x20003; applying the same code again returns false.
    if (after == before) return false;
    element.LetStatusFlags(after);
    return true;
}

}  // namespace runtime::CommError
