#pragma once
// What a path names on the file system. Only a regular file is a project or a parameter document:
// a folder, a FIFO or a device is named as what it is, and never opened for long.
#include <cstdint>
#include <string>

namespace frame::FileKind {

// The largest file read whole: far above any project or parameter document (half a megabyte), far
// below what would exhaust the memory.
constexpr std::uintmax_t kLargestRead = std::uintmax_t{64} << 20;

enum class Kind { Missing, Regular, Folder, Fifo, CharacterDevice, BlockDevice, Socket, Other };

// Follows symbolic links; a link that leads nowhere is Missing.
Kind Of(const std::string& path);

// The file a chain of symbolic links ends at, each relative link read from its own folder; the path
// itself when it is no link. False (with the reason) for a loop or a link that cannot be read.
bool Target(const std::string& path, std::string& target, std::string& error);

// A file that must not be replaced: its mode has no write bit, or this process may not write it.
bool WriteProtected(const std::string& path);

// The size of the regular file `path` leads to; false for anything else.
bool SizeOf(const std::string& path, std::uintmax_t& size);

// Reads a regular file whole. Anything else is not read and its kind is told (a FIFO never blocks);
// neither is a file larger than kLargestRead.
bool ReadRegular(const std::string& path, std::string& text, Kind& kind, std::string& error);

}  // namespace frame::FileKind
