/*
 * Looks up one ini value by passing path, section and key unchanged to the platform's profile
 * reader, keeping no state.
 */
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"

#include "platform/core/IniFile.h"

namespace tolvane::VeltrumReadWriteIniFiles {

std::string ReadIniString(const std::filesystem::path& fileName, const std::string& section,
                          const std::string& key)
{
    return platform::ReadPrivateProfileString(fileName, section, key);
}

}  // namespace tolvane::VeltrumReadWriteIniFiles
