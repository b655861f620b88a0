#pragma once
// The folder of the shared library (or program) that contains a given symbol, found with dladdr;
// the data files lie beside the libraries.
#include <filesystem>

namespace platform {

// Absolute folder of the loaded file that holds `symbolInLibrary`; empty when the address belongs to
// no loaded file.
std::filesystem::path LibraryFolder(const void* symbolInLibrary);

}  // namespace platform
