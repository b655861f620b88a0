/*
 * Tests paths through the error_code form of status, so a failed query gives false instead of a
 * filesystem exception.
 */
#include "wayfell/dictionary/FileHelpers.h"

#include <filesystem>
#include <system_error>

namespace wayfell::FileHelpers {

bool FileExists(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace wayfell::FileHelpers
