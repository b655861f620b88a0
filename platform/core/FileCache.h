#pragma once
// The texts of the data files beside the libraries (DTM.ini, NavTree.xml, ...), read once and read
// again only when the file changed (identity, size or change time), so that the many readers of one
// file during a transfer do not open it each time. A file changed in the last seconds is read each
// time (file times are too coarse to tell two quick changes apart). Safe to use from several threads.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::FileCache {

// The bytes of the file, or nullptr when it is no regular file or cannot be read.
std::shared_ptr<const std::string> Text(const std::filesystem::path& path);

// How often the cache has read a file from disk since the process started.
size_t DiskReads();

}  // namespace platform::FileCache
