#pragma once
// The simulator settings a frame takes from its command line.
//
// Fault: KIND[:COMMAND[:COUNT[:VALUE]]]
//   KIND     noanswer | busy | error | short | obxbusy | nofinish
//            (nofinish: a delayed calibration the device starts keeps reporting "running"; it hits
//            the calibration starts, which are command-128 reads, so COMMAND is 128 or *)
//   COMMAND  0..255, or * for every command (default *)
//   COUNT    how many answers it spoils, 1..1000000, or * without end (default 1)
//   VALUE    error: the response code (default 6); short: the data bytes kept (default 0)
// Examples: "busy:128:3", "error:*:1:16", "short:0:1:5", "noanswer:12".
// Firmware revision: "R.S", each 0..255.
// Order code: 10 printable ASCII characters, e.g. "TX52011100".
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/sim/SimFault.h"

namespace frame::SimOptions {

// The most answers one fault spoils when it has a count.
inline constexpr long kMaxCount = 1000000;

bool ParseFault(std::string_view text, SimFault& fault, std::string& error);
// --sim-busy N: how many busy answers the object commands give first, 0 (none) to kMaxCount.
bool ParseBusyCount(std::string_view text, int32_t& count, std::string& error);
bool ParseFirmwareRevision(std::string_view text, uint8_t& revision, uint8_t& subRevision,
                           std::string& error);
bool ParseOrderCode(std::string_view text, std::string& code, std::string& error);

}  // namespace frame::SimOptions
