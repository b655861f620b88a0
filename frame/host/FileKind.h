#pragma once
// What a path names on the file system. Only a regular file is a project or a parameter document:
// a folder, a FIFO or a device is named as what it is, and never opened for long.
#include <string>

namespace frame::FileKind {

enum class Kind { Missing, Regular, Folder, Fifo, CharacterDevice, BlockDevice, Socket, Other };

// Follows symbolic links; a link that leads nowhere is Missing.
Kind Of(const std::string& path);

// The file a chain of symbolic links ends at, each relative link read from its own folder; the path
// itself when it is no link. False (with the reason) for a loop or a link that cannot be read.
bool Target(const std::string& path, std::string& target, std::string& error);

// A file that must not be replaced: its mode has no write bit, or this process may not write it.
bool WriteProtected(const std::string& path);

// Reads a regular file whole. Anything else is not read and its kind is told (a FIFO never blocks).
bool ReadRegular(const std::string& path, std::string& text, Kind& kind, std::string& error);

}  // namespace frame::FileKind
