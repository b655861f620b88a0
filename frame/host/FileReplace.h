#pragma once
// Replaces a file of the session (the project, the device memory, the pictures) whole or not at all: the new
// text goes into a temporary file of its own beside it, is flushed to disk and renamed over the old file. A
// failed write never leaves a cut file behind, and of two writes at the same time one wins whole.
#include <cstddef>
#include <cstdint>
#include <string>

namespace frame::FileReplace {

// What a file held when it was read: enough to tell later whether another program replaced it.
struct Seen {
    bool exists = false;
    uint64_t size = 0;
    size_t digest = 0;

    static Seen Of(const std::string& bytes);
    bool operator==(const Seen&) const = default;
};

enum class Refusal {
    None,
    Failed,            // the file system refused; `error` names the file and the cause
    SeveralLinks,      // the file has more than one name: a new file would split them
    OtherOwner,        // this process cannot give the new file the old one's owner and group
    ChangedMeanwhile,  // the file is no longer what `expected` says was read
    TooLarge,          // the text is larger than FileKind::kLargestRead: no run would read the file
};

// Why the existing regular file `path` (through links) cannot be replaced keeping its names, owner
// and group; None when it can, when it is not there, or when it is no regular file.
Refusal Keepable(const std::string& path);

// Writes `text` into `path`. A symbolic link stays: the file it leads to is replaced. The new file
// keeps the old one's owner, group and mode; a new file gets the mode the umask leaves of rw-rw-rw-.
// With `expected`, a file that no longer holds what was read (or came or went meanwhile) is left
// alone. Nothing is written unless the result is None.
Refusal Replace(const std::string& path, const std::string& text, const Seen* expected, std::string& error);
// Replace without a check of what the file holds; false (with the reason) for any refusal.
bool Write(const std::string& path, const std::string& text, std::string& error);

}  // namespace frame::FileReplace
