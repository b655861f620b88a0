#pragma once
// A fault the simulated device shows on request.
#include <cstddef>
#include <cstdint>

namespace frame {

enum class SimFaultKind {
    NoAnswer,       // the device stays silent
    Busy,           // response code 32, nothing executed
    CommandError,   // the given response code, nothing executed
    ShortResponse,  // the command runs, the response data is cut to keepBytes
    ObxBusy,        // commands 128/129: header with control byte 0x84, nothing executed
    NeverFinish,    // the next delayed calibration started over command 128 never reports done
};

struct SimFault {
    SimFaultKind kind = SimFaultKind::Busy;
    int command = -1;          // the command it hits; -1 every command
    int count = 1;             // how many answers it spoils; -1 without end
    uint8_t responseCode = 6;  // CommandError only
    size_t keepBytes = 0;      // ShortResponse only
    int skip = 0;              // answers of the command it lets pass before it hits
};

}  // namespace frame
