#pragma once
// Replaces a file of the session (the project, the device memory, the pictures) whole or not at all: the new
// text goes into a temporary file of its own beside it, is flushed to disk and renamed over the old file. A
// failed write never leaves a cut file behind, and of two writes at the same time one wins whole.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace frame::FileReplace {

// What a file held when it was read: enough to tell later whether another program replaced it.
struct Seen {
    bool exists = false;
    uint64_t size = 0;
    size_t digest = 0;

    static Seen Of(const std::string& bytes);
    bool operator==(const Seen&) const = default;
};

// Whether `path` (through links) still holds what `seen` says was read: false when another program
// changed, made or removed it since, or it cannot be read.
bool Unchanged(const std::string& path, const Seen& seen);

enum class Refusal {
    None,
    Failed,            // the file system refused; `error` names the file and the cause
    SeveralLinks,      // the file has more than one name: a new file would split them
    OtherOwner,        // this process cannot give the new file the old one's owner and group
    ChangedMeanwhile,  // the file is no longer what `expected` says was read
    TooLarge,          // the text is larger than FileKind::kLargestRead: no run would read the file
    Link,              // in a Folder: the name is a symbolic link, which is never followed
    NotRegular,        // in a Folder: the name is a folder, a FIFO or the like
    NotOwn,            // in a Folder: the file is another user's; a run writes there only its own
    FolderBusy,        // another run kept its turn at the folder longer than LockWait()
};

// Saves into one folder take turns: an advisory lock on the folder, between runs of this program. A
// save that finds the turn taken tells the notice at once and waits at most the bound, then gives up
// (FolderBusy); a folder given up on once is not waited for again by this process.
constexpr std::chrono::milliseconds kLockWait{10000};
// `file` is the file to save, `folder` the folder whose turn it waits for.
using WaitNotice =
    std::function<void(const std::string& file, const std::string& folder, std::chrono::milliseconds bound)>;
// Passes the time between two tries of a waiting save; unset, the save sleeps. A window keeps its
// events going in it.
using WaitPause = std::function<void(std::chrono::milliseconds span)>;
// Each sets what the saves from now on use and returns what was set before.
std::chrono::milliseconds SetLockWait(std::chrono::milliseconds bound);
WaitNotice SetWaitNotice(WaitNotice notice);
WaitPause SetWaitPause(WaitPause pause);
std::chrono::milliseconds LockWait();

// The turn of the folder a file is saved into, held from Take over work that must end in that save
// (a transfer and the save of what it read or wrote): no other run's save comes between, and the
// saves of this process into the folder meanwhile are its own. Taking it waits as a save does, with
// the same notice; released by Release or at the end of its life.
class FolderTurn {
public:
    FolderTurn() = default;
    ~FolderTurn() { Release(); }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

    // Takes the turn of the folder of `file` (of the file a link leads to). FolderBusy when another
    // run kept it longer than LockWait() (FileTexts::NotReplaced words it), Failed when the link cannot
    // be followed, with the cause in `error`. A folder that cannot be opened, or a file system without locks, has no turns: None.
    Refusal Take(const std::string& file, std::string& error);
    void Release();

private:
    bool held_ = false;
    std::pair<dev_t, ino_t> folder_{};
};

// From now on SIGTERM and SIGINT remove the temporary files of the saves under way, then end the process
// by the signal as it would have ended. A signal the process ignores stays ignored.
void RemoveTemporariesOnSignals();

// A folder opened once, not through a link at its own name. Files are read, made, replaced and removed
// inside it by name, so no link is followed, symbolic or hard, whenever it appears: a symbolic link under
// a name is refused, and so is a file there with more than one name or of another user. Moving the folder
// meanwhile does not send a file elsewhere.
class Folder {
public:
    Folder() = default;
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Opens the folder `path`; false with the cause (a symbolic link, no folder) in `error`.
    bool Open(const std::string& path, std::string& error);
    // Opens the folder `name` inside `parent`, made first when it is missing.
    bool Open(const Folder& parent, const std::string& name, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& name) const;
    // The user the opened folder belongs to; -1 when it cannot be told.
    uid_t Owner() const;

    // What stands under `name`: None for nothing or a regular file of this user with one link.
    Refusal Check(const std::string& name) const;
    // Whether `name` still names the folder `sub` (not moved, not replaced by a link).
    bool Holds(const std::string& name, const Folder& sub) const;
    // Reads the regular file `name`; false with the cause in `error` (a link is refused as ELOOP).
    bool Read(const std::string& name, std::string& bytes, std::string& error) const;
    // Removes `name` when it is a regular file of this user with one link; anything else is refused and
    // left.
    Refusal Remove(const std::string& name, std::string& error) const;
    // Opens `name` for writing from its start, emptied, made when missing; -1 unless it is a regular
    // file of this user with one link, with the refusal in `refusal` and the cause in `error` for Failed.
    int OpenEmptied(const std::string& name, Refusal& refusal, std::string& error) const;

private:
    int fd_ = -1;
    std::string path_;
};

// Why the existing regular file `path` (through links) cannot be replaced keeping its names, owner
// and group; None when it can, when it is not there, or when it is no regular file.
Refusal Keepable(const std::string& path);

// Writes `text` into `path`. A symbolic link stays: the file it leads to is replaced. The new file
// keeps the old one's owner, group and mode; a new file gets the mode the umask leaves of rw-rw-rw-.
// With `expected`, a file that no longer holds what was read (or came or went meanwhile) is left
// alone. Nothing is written unless the result is None.
Refusal Replace(const std::string& path, const std::string& text, const Seen* expected, std::string& error);
// Replace of `name` inside `folder`: the temporary file is made and renamed there. Besides the refusals
// of Replace, the name may not be a symbolic link (Link), another kind of file (NotRegular) or another
// user's file (NotOwn).
Refusal ReplaceIn(const Folder& folder, const std::string& name, const std::string& text,
                  const Seen* expected, std::string& error);
// Replace without a check of what the file holds; false (with the reason) for any refusal.
bool Write(const std::string& path, const std::string& text, std::string& error);

}  // namespace frame::FileReplace
