#pragma once
// File tests of the library.
#include <string>

namespace wayfell::FileHelpers {

// True when the path names an existing file that is not a directory.
bool FileExists(const std::string& path);

}  // namespace wayfell::FileHelpers
