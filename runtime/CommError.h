#pragma once
// Communication error codes that the runtime writes into a data element's status word (bits
// 0xF0000) when a transaction with the device fails, and the texts that go with them.
#include <cstdint>
#include <memory>
#include <string>

namespace runtime {

class IPrivateDataElement;

enum CommErrorCode : int32_t {
    ceNone = 0,
    ceNoAnswer = 1,        // the device did not answer, repeats included
    ceBadResponse = 2,     // the answer could not be read: malformed, other command, too short
    ceNotConnected = 3,    // no link to the device: no channel, link closed or aborted, channel gone
    ceRequestRefused = 4,  // the request could not be built or the channel refused it
};

namespace CommError {

inline constexpr int32_t kStatusMask = 0xF0000;

inline constexpr int32_t StatusBits(CommErrorCode code)
{
    return (static_cast<int32_t>(code) & 0xF) << 16;
}

// A short text of the code, for messages and traces.
std::string Text(CommErrorCode code);

// Puts the code into the element's status word, keeping every other bit. True when the word changed.
bool Apply(IPrivateDataElement& element, CommErrorCode code);

}  // namespace CommError
}  // namespace runtime
