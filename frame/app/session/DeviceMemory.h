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
    // The memory as the run's options left it (an order code), before the run's first exchange.
    void Configured(const SimulatedDevice& device);
    // The run's options made the memory differ from what the file held (or a new device).
    bool ChangedByOptions() const { return changedByOptions_; }
    // The file was there when the run loaded it; a save of a new one makes it.
    bool Existed() const { return read_; }
    // True without writing when the memory is what the file holds. What the options changed is kept only
    // by a run that did its job (`done`) or whose exchanges changed the memory too: a refused run leaves
    // the file as it was. `wrote`: whether the file was written.
    bool Save(const SimulatedDevice& device, bool done, std::string& error, bool* wrote = nullptr);

private:
    std::string path_;
    const FrameTexts& texts_;
    bool usable_ = false;
    bool read_ = false;  // the file was there at the load
    // The memory as loaded; none for a new file.
    std::optional<std::string> loaded_;
    // The memory before the run's options and after them.
    std::optional<std::string> beforeOptions_;
    std::optional<std::string> configured_;
    bool changedByOptions_ = false;
    FileReplace::Seen seen_;
};

}  // namespace frame
