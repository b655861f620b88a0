#pragma once
// The requests of a session that write to the device.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/TransactionLog.h"

namespace frametest {

// Every request that writes to the device; the identification, the universal reads and the object
// reads (function C0) are none.
inline std::vector<std::string> Writes(frame::FrameSession& session)
{
    static const std::set<std::string> reads = {"0", "12", "13", "15", "16", "20"};
    std::vector<std::string> writes;
    for (const std::string& line : session.Log()->Lines()) {
        std::istringstream words(line);
        std::string direction, command, function;
        words >> direction >> command;
        if (direction != "TX" || reads.contains(command)) continue;
        if (command == "128" && words >> function >> function >> function >> function && function == "C0")
            continue;
        writes.push_back(line);
    }
    return writes;
}

}  // namespace frametest
