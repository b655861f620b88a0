/*
 * Turns the character counts of a request and its answer into the bit time of one exchange; sums
 * stay in whole bits, so nothing is rounded here.
 */
#include "frame/sim/WireTimeModel.h"

namespace frame {

size_t WireTimeModel::RequestCharacters(bool longFrame, int preambles, size_t dataBytes)
{
    const size_t address = longFrame ? 5 : 1;
    return static_cast<size_t>(preambles) + 1 + address + 1 + 1 + dataBytes + 1;
}

size_t WireTimeModel::ResponseCharacters(bool longFrame, int preambles, size_t dataBytes)
{
    return RequestCharacters(longFrame, preambles, dataBytes + 2);
}

// With 5 preambles, short frame and no data, the request has 10 characters, 110 bits; a silent
// slave makes 470 bits, about 391.7 ms.
WireTime WireTimeModel::Exchange(bool longFrame, int requestPreambles, size_t requestDataBytes,
                                 int responsePreambles, std::optional<size_t> responseDataBytes)
{
    int64_t bits = static_cast<int64_t>(RequestCharacters(longFrame, requestPreambles, requestDataBytes)) *
                   kBitsPerCharacter;
    if (responseDataBytes)
        bits += kTurnaroundBits +
                static_cast<int64_t>(ResponseCharacters(longFrame, responsePreambles, *responseDataBytes)) *
                    kBitsPerCharacter;
    else
        bits += kNoAnswerTimeoutBits;
    return WireTime{bits};
}

}  // namespace frame
