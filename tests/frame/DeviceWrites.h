#pragma once
// The requests of a session that write to the device, and what the device then holds.
#include <filesystem>
#include <fstream>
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

// The device objects the simulator's memory file holds, one line each, its session's state aside.
inline std::string DeviceObjects(const std::filesystem::path& state)
{
    std::ifstream in(state);
    std::string line, objects;
    while (std::getline(in, line))
        if (line.find("<Object ") != std::string::npos) objects += line + "\n";
    return objects;
}

}  // namespace frametest
