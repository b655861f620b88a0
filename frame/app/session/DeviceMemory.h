#pragma once
// The session's device memory file (--sim-state): loads the simulated device's memory from it and
// saves it back whole, and only when the run changed it. A file that could not be loaded is never
// replaced; neither is one that another program changed since it was read.
#include <optional>
#include <string>
#include <vector>

#include "frame/host/FileReplace.h"

namespace frame {

class FrameTexts;
class SimulatedDevice;

class DeviceMemory {
public:
    DeviceMemory(std::string path, const FrameTexts& texts);

    // A file not there yet loads nothing; something else than a regular file is named as what it is.
    bool Load(SimulatedDevice& device, std::string& error, std::vector<std::string>& warnings);
    // Another program changed the file since it was loaded (or made it, for a new one): a save would
    // leave it as it is.
    bool ChangedSinceRead() const;
    // True without writing when the memory is what the file holds.
    bool Save(const SimulatedDevice& device, std::string& error);

private:
    std::string path_;
    const FrameTexts& texts_;
    bool usable_ = false;
    // The memory as loaded; none for a new file.
    std::optional<std::string> loaded_;
    FileReplace::Seen seen_;
};

}  // namespace frame
