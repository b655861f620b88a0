#pragma once
// Saves the simulated device's memory (HART settings and every OBX object) to an XML file and
// loads it back, so that a device keeps its settings across runs.
//
//   <CorvexDeviceMemory version="1">
//     <Hart pollingAddress="0" responsePreambles="5" message="HEX" configChanged="0"
//           additionalStatus="HEX" measuring="1" loopZeroTrim="4" loopGainTrim="20"/>
//     <Object number="14004" sub="33" data="HEX"/> ...
//   </CorvexDeviceMemory>
#include <string>
#include <vector>

namespace frame {

class SimulatedDevice;

namespace DeviceMemoryFile {

// The file's text for the device's memory now.
std::string Text(const SimulatedDevice& device);
// Writes Text into `path` whole or not at all, as a project is saved (FileReplace).
bool Save(const SimulatedDevice& device, const std::string& path, std::string& error);
// A file that cannot be read or is malformed changes nothing and returns false. Objects the
// device does not know, or whose size differs, are skipped and named in `warnings`.
bool Load(SimulatedDevice& device, const std::string& path, std::string& error,
          std::vector<std::string>& warnings);
// The same from the file's text; `path` names it in errors.
bool LoadText(SimulatedDevice& device, const std::string& text, const std::string& path, std::string& error,
              std::vector<std::string>& warnings);

}  // namespace DeviceMemoryFile
}  // namespace frame
