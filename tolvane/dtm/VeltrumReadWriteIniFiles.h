#pragma once
// Reading single keys of Resources/DTM.ini.
#include <filesystem>
#include <string>

namespace tolvane::VeltrumReadWriteIniFiles {

// The value of one key (section and key in any letter case, value trimmed, whole however long), or
// the empty text when the file, the section or the key is missing. Reads the file afresh each call.
std::string ReadIniString(const std::filesystem::path& fileName, const std::string& section,
                          const std::string& key);

}  // namespace tolvane::VeltrumReadWriteIniFiles
