#pragma once
// How long one HART exchange takes on a real loop: 1200 bit/s, 11 bits a character (start bit,
// 8 data bits, odd parity, stop bit), preambles and framing on both frames, the slave's
// turnaround, or the master's time-out when the slave does not answer.
#include <cstddef>
#include <optional>

#include "frame/sim/WireTime.h"

namespace frame {

class WireTimeModel {
public:
    static constexpr int kBitsPerCharacter = 11;
    static constexpr int kTurnaroundBits = 24;        // slave's gap before its answer: 20 ms
    static constexpr int kNoAnswerTimeoutBits = 360;  // master's wait for an answer that never comes: 300 ms

    // Characters of a request frame: preambles, delimiter, address (1 byte short frame, 5 long),
    // command, byte count, data, checksum.
    static size_t RequestCharacters(bool longFrame, int preambles, size_t dataBytes);
    // A response frame adds response code and device status in front of the data.
    static size_t ResponseCharacters(bool longFrame, int preambles, size_t dataBytes);

    // The whole exchange; no response data means the slave stayed silent.
    static WireTime Exchange(bool longFrame, int requestPreambles, size_t requestDataBytes,
                             int responsePreambles, std::optional<size_t> responseDataBytes);
};

}  // namespace frame
