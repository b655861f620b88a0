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
#include "frame/sim/DeviceMemoryFile.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"

namespace frametest {

// Every request that writes to the device (those logged after `mark`, a Logged() of the session's log);
// the identification, the universal reads and the object reads (function C0) are none.
inline std::vector<std::string> Writes(frame::FrameSession& session, size_t mark = 0)
{
    static const std::set<std::string> reads = {"0", "12", "13", "15", "16", "20"};
    std::vector<std::string> writes;
    for (const std::string& line : session.Log()->LinesSince(mark)) {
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

// Whether a request was logged that starts with `start`.
inline bool Logged(frame::FrameSession& session, const std::string& start)
{
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// The start of the write request of `object` ("G/"), by the header the project stores for it.
inline std::string ObjectWrite(const platform::PropertyBag& project, const std::string& object)
{
    const std::string header = platform::CStr(project.ReadProperty(object + "header", platform::Variant("")));
    if (header.size() < 6) return "?";
    return "TX 128 " + header.substr(0, 2) + " " + header.substr(2, 2) + " " + header.substr(4, 2) + " C1";
}

// The device objects a simulator's memory file holds, one line each, its session's state aside.
inline std::string DeviceObjects(std::istream&& memory)
{
    std::string line, objects;
    while (std::getline(memory, line))
        if (line.find("<Object ") != std::string::npos) objects += line + "\n";
    return objects;
}
inline std::string DeviceObjects(const std::filesystem::path& state)
{
    return DeviceObjects(std::ifstream(state));
}
// The same of a running simulated device.
inline std::string DeviceObjects(const frame::SimulatedDevice& device)
{
    return DeviceObjects(std::istringstream(frame::DeviceMemoryFile::Text(device)));
}

}  // namespace frametest
