#include "frame/host/FileReplace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "frame/host/FileKind.h"

namespace frame::FileReplace {
namespace {

std::string Reason()
{
    return std::strerror(errno);
}

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    return target.has_parent_path() ? target.parent_path() : ".";
}

// Closes the descriptor it holds.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    int Get() const { return fd_; }
    bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

using FolderId = std::pair<dev_t, ino_t>;

// The wait, the notice and the pause of the saves, the folders given up on and those whose turn
// this process holds (FolderTurn), by device and inode.
struct Turns {
    std::mutex mutex;
    std::chrono::milliseconds bound = kLockWait;
    WaitNotice notice;
    WaitPause pause;
    std::set<FolderId> givenUp;
    struct Held {
        int fd = -1;  // the descriptor whose lock it is; -1 on a file system without locks
        int holders = 0;
    };
    std::map<FolderId, Held> held;
};

Turns& TheTurns()
{
    static Turns turns;
    return turns;
}

// Saves into one folder take turns from the check of the old file to the rename; a file system
// without locks only loses the turns.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : owned_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), fd_(owned_.Get())
    {
    }
    explicit FolderLock(int folder) : fd_(folder) {}
    ~FolderLock()
    {
        if (held_ && owned_.Get() < 0) ::flock(fd_, LOCK_UN);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Opened() const { return fd_ >= 0; }
    FolderId Id() const
    {
        struct stat st {};
        return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? FolderId{st.st_dev, st.st_ino} : FolderId{};
    }
    // False when another run kept the turn longer than the wait; `file` and `folder` for the notice.
    // A turn this process holds over a longer span is taken as it is.
    bool Take(const std::string& file, const std::string& folder)
    {
        if (fd_ < 0) return true;
        const FolderId id = Id();
        Turns& turns = TheTurns();
        {
            const std::lock_guard guard(turns.mutex);
            if (turns.held.count(id)) return true;
        }
        if (TryOnce()) return true;
        std::chrono::milliseconds bound;
        WaitNotice notice;
        WaitPause pause;
        {
            const std::lock_guard guard(turns.mutex);
            if (turns.givenUp.count(id)) return false;
            bound = turns.bound;
            notice = turns.notice;
            pause = turns.pause;
        }
        if (notice) notice(file, folder, bound);
        const auto end = std::chrono::steady_clock::now() + bound;
        for (;;) {
            const auto left = end - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) break;
            const auto step = std::chrono::ceil<std::chrono::milliseconds>(
                std::min<std::chrono::steady_clock::duration>(left, kPoll));
            if (pause)
                pause(step);
            else
                std::this_thread::sleep_for(step);
            if (TryOnce()) return true;
        }
        const std::lock_guard guard(turns.mutex);
        turns.givenUp.insert(id);
        return false;
    }
    // The descriptor whose lock was taken, for the caller to hold on; -1 when none was taken here.
    int Keep()
    {
        if (!held_ || owned_.Get() < 0) return -1;
        held_ = false;
        return owned_.Release();
    }
    // Makes the rename last.
    void Sync() const
    {
        if (fd_ >= 0) ::fsync(fd_);
    }

private:
    static constexpr std::chrono::milliseconds kPoll{50};

    // Taken, or no turns to take on this file system.
    bool TryOnce()
    {
        int result = 0;
        while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        held_ = result == 0;
        return held_ || errno != EWOULDBLOCK;
    }

    Descriptor owned_;
    int fd_;
    bool held_ = false;
};

// The temporary files under way, for the signal handler: a slot is published (1) only while its file
// exists, and read there with nothing but lock-free atomics and unlinkat.
struct PendingTemporary {
    std::atomic<int> state{0};  // 0 free, 2 being filled, 1 published
    int folder = AT_FDCWD;
    char name[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);
PendingTemporary gPending[16];

void RemoveTemporariesAndEnd(int signal)
{
    for (PendingTemporary& pending : gPending)
        if (pending.state.load() == 1) ::unlinkat(pending.folder, pending.name, 0);
    // The default action is back (SA_RESETHAND): raised again, the signal ends the process on return.
    ::raise(signal);
}

// Keeps SIGTERM and SIGINT from this thread while a temporary file comes or goes with its slot.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGINT);
        ::pthread_sigmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

PendingTemporary* Publish(int folder, const std::string& name)
{
    for (PendingTemporary& pending : gPending) {
        int free = 0;
        if (!pending.state.compare_exchange_strong(free, 2)) continue;
        pending.folder = folder;
        const size_t length = std::min(name.size(), sizeof pending.name - 1);
        std::memcpy(pending.name, name.data(), length);
        pending.name[length] = '\0';
        pending.state.store(1);
        return &pending;
    }
    return nullptr;  // more saves at once than slots: that file is only not removed on a signal
}

void Withdraw(PendingTemporary* pending)
{
    if (pending) pending->state.store(0);
}

// ".NAME." beside the target, NAME cut so that the temporary name (six more characters) and path are no
// longer than the file system allows: a target with a name of the longest length can be replaced too.
std::string TemporaryPrefix(const std::filesystem::path& folder, const std::string& name, bool wholePath,
                            long nameMax)
{
    constexpr size_t kAdded = 8;  // the dot, the dot and six characters
    const size_t folderPart = wholePath ? folder.string().size() + 1 : 0;
    const size_t room = PATH_MAX - 1 - kAdded;
    size_t keep = std::min(name.size(), static_cast<size_t>(nameMax > 0 ? nameMax : NAME_MAX) - kAdded);
    keep = std::min(keep, folderPart < room ? room - folderPart : 0);
    const std::string prefix = "." + name.substr(0, keep) + ".";
    return wholePath ? (folder / prefix).string() : prefix;
}

// Where a file is replaced: by its path (`folder` AT_FDCWD), or by its name inside an opened folder.
struct Place {
    int folder = AT_FDCWD;
    std::string target;  // the path, or the name inside `folder`
    std::string shown;   // the path the messages name
    std::string lockedFolder;  // the folder whose turn the save takes, as the messages name it
};

// The temporary file; removed unless it was renamed over the target.
class TemporaryFile {
public:
    TemporaryFile(const Place& place, const std::string& prefix) : place_(place)
    {
        // A name of its own (O_EXCL): never an existing file or a symbolic link.
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        for (int attempt = 0; attempt < 100 && file_.Get() < 0; ++attempt) {
            std::string name = prefix;
            for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
            const SignalsHeld held;
            const int fd = ::openat(place_.folder, name.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                file_ = Descriptor(fd);
                name_ = name;
                pending_ = Publish(place_.folder, name_);
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    ~TemporaryFile()
    {
        file_.Close();
        const SignalsHeld held;
        if (!name_.empty()) ::unlinkat(place_.folder, name_.c_str(), 0);
        Withdraw(pending_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return file_.Get() >= 0; }
    int Fd() const { return file_.Get(); }
    bool Write(std::string_view text) const
    {
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(Fd(), text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) {
                errno = ENOSPC;
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }
    bool Finish() { return ::fsync(Fd()) == 0 && file_.Close(); }
    bool RenameTo()
    {
        const SignalsHeld held;
        if (::renameat(place_.folder, name_.c_str(), place_.folder, place_.target.c_str()) != 0) return false;
        name_.clear();
        Withdraw(std::exchange(pending_, nullptr));
        return true;
    }

private:
    const Place& place_;
    Descriptor file_;
    std::string name_;
    PendingTemporary* pending_ = nullptr;
};

mode_t Umask()
{
    // Read rather than set and put back: another thread may be making a file meanwhile.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool InGroup(gid_t group)
{
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

Refusal KeepableStat(const struct stat& st)
{
    if (!S_ISREG(st.st_mode)) return Refusal::None;
    if (st.st_nlink > 1) return Refusal::SeveralLinks;
    if (::geteuid() == 0) return Refusal::None;
    return st.st_uid == ::geteuid() && InGroup(st.st_gid) ? Refusal::None : Refusal::OtherOwner;
}

// What `path` holds now; a file that is there but cannot be read counts as changed.
bool SeenNow(const std::string& path, Seen& seen)
{
    std::string bytes;
    FileKind::Kind kind = FileKind::Kind::Missing;
    std::string error;
    if (FileKind::ReadRegular(path, bytes, kind, error)) {
        seen = Seen::Of(bytes);
        return true;
    }
    seen = Seen{};
    return kind == FileKind::Kind::Missing;
}

}  // namespace

Seen Seen::Of(const std::string& bytes)
{
    return Seen{true, bytes.size(), std::hash<std::string>{}(bytes)};
}

bool Unchanged(const std::string& path, const Seen& seen)
{
    std::string target, error;
    Seen now;
    return FileKind::Target(path, target, error) && SeenNow(target, now) && now == seen;
}

std::chrono::milliseconds SetLockWait(std::chrono::milliseconds bound)
{
    Turns& turns = TheTurns();
    const std::lock_guard guard(turns.mutex);
    turns.givenUp.clear();
    return std::exchange(turns.bound, bound);
}

WaitNotice SetWaitNotice(WaitNotice notice)
{
    Turns& turns = TheTurns();
    const std::lock_guard guard(turns.mutex);
    return std::exchange(turns.notice, std::move(notice));
}

WaitPause SetWaitPause(WaitPause pause)
{
    Turns& turns = TheTurns();
    const std::lock_guard guard(turns.mutex);
    return std::exchange(turns.pause, std::move(pause));
}

std::chrono::milliseconds LockWait()
{
    Turns& turns = TheTurns();
    const std::lock_guard guard(turns.mutex);
    return turns.bound;
}

void RemoveTemporariesOnSignals()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

Refusal Keepable(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Refusal::None;
    return KeepableStat(st);
}

namespace {

Refusal TooLargeText(const std::string& path, const std::string& text, std::string& error)
{
    error = "cannot write " + path + ": its " + std::to_string(text.size()) + " bytes are more than the " +
            std::to_string(FileKind::kLargestRead >> 20) + " MB any run reads; it is left as it was";
    return Refusal::TooLarge;
}

// What the file at `place` is now, the old file to replace: false when there is none. Inside a folder a
// link or another kind of file is refused.
bool OldFile(const Place& place, struct stat& old, Refusal& refusal)
{
    refusal = Refusal::None;
    if (place.folder == AT_FDCWD) return ::stat(place.target.c_str(), &old) == 0;
    if (::fstatat(place.folder, place.target.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISLNK(old.st_mode))
        refusal = Refusal::Link;
    else if (!S_ISREG(old.st_mode))
        refusal = Refusal::NotRegular;
    else if (old.st_uid != ::geteuid())
        refusal = Refusal::NotOwn;
    return true;
}

Refusal ReplaceAt(const Place& place, const std::string& prefix, const std::string& text,
                  const Seen* expected, const std::function<bool(Seen&)>& seenNow, std::string& error)
{
    const std::string& shown = place.shown;
    TemporaryFile temporary(place, prefix);
    if (!temporary.Opened()) {
        error = "cannot create a file beside " + shown + ": " + Reason();
        return Refusal::Failed;
    }
    if (!temporary.Write(text)) {
        error = "cannot write " + shown + ": " + Reason() + "; it is left as it was";
        return Refusal::Failed;
    }
    // From the check of the old file to the rename no other save into the folder comes between.
    const auto lock = place.folder == AT_FDCWD ? std::make_unique<FolderLock>(FolderOf(place.target))
                                               : std::make_unique<FolderLock>(place.folder);
    if (!lock->Take(shown, place.lockedFolder)) {
        error = "cannot replace " + shown + ": another run kept the lock of its folder " + place.lockedFolder +
                " longer than the wait";
        return Refusal::FolderBusy;
    }
    if (expected) {
        Seen now;
        if (!seenNow(now) || !(now == *expected)) return Refusal::ChangedMeanwhile;
    }
    struct stat old {};
    mode_t mode = 0666 & ~Umask();
    Refusal refusal = Refusal::None;
    if (OldFile(place, old, refusal)) {
        if (refusal != Refusal::None) return refusal;
        if (refusal = KeepableStat(old); refusal != Refusal::None) return refusal;
        // The owner first: a change of owner clears the set-id bits that the mode then puts back.
        if (S_ISREG(old.st_mode) && ::fchown(temporary.Fd(), old.st_uid, old.st_gid) != 0) {
            error = "cannot give the new " + shown + " the owner and group of the old one: " + Reason();
            return Refusal::Failed;
        }
        if (S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    }
    if (::fchmod(temporary.Fd(), mode) != 0 || !temporary.Finish()) {
        error = "cannot write " + shown + ": " + Reason() + "; it is left as it was";
        return Refusal::Failed;
    }
    if (!temporary.RenameTo()) {
        error = "cannot replace " + shown + ": " + Reason();
        return Refusal::Failed;
    }
    lock->Sync();
    return Refusal::None;
}

}  // namespace

Refusal Replace(const std::string& path, const std::string& text, const Seen* expected, std::string& error)
{
    if (text.size() > FileKind::kLargestRead) return TooLargeText(path, text, error);
    std::string target;
    if (!FileKind::Target(path, target, error)) return Refusal::Failed;
    const std::filesystem::path file(target);
    const std::filesystem::path folder = FolderOf(file);
    const std::string prefix =
        TemporaryPrefix(folder, file.filename().string(), true, ::pathconf(folder.c_str(), _PC_NAME_MAX));
    return ReplaceAt(
        {AT_FDCWD, target, target, folder.string()}, prefix, text, expected,
        [&](Seen& now) { return SeenNow(target, now); }, error);
}

Refusal ReplaceIn(const Folder& folder, const std::string& name, const std::string& text,
                  const Seen* expected, std::string& error)
{
    const std::string shown = folder.PathOf(name);
    if (text.size() > FileKind::kLargestRead) return TooLargeText(shown, text, error);
    if (!folder.IsOpen()) {
        error = "cannot write " + shown + ": its folder is not open";
        return Refusal::Failed;
    }
    const std::string prefix =
        TemporaryPrefix(folder.Path(), name, false, ::fpathconf(folder.Fd(), _PC_NAME_MAX));
    const auto seenNow = [&](Seen& now) {
        std::string bytes, why;
        now = Seen{};
        if (folder.Read(name, bytes, why)) {
            now = Seen::Of(bytes);
            return true;
        }
        struct stat st {};
        return ::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    };
    return ReplaceAt({folder.Fd(), name, shown, folder.Path()}, prefix, text, expected, seenNow, error);
}

// FolderTurn

Refusal FolderTurn::Take(const std::string& file, std::string& error)
{
    Release();
    std::string target;
    if (!FileKind::Target(file, target, error)) return Refusal::Failed;
    const std::filesystem::path folder = FolderOf(target);
    FolderLock lock(folder);
    if (!lock.Take(target, folder.string())) return Refusal::FolderBusy;
    if (!lock.Opened()) return Refusal::None;
    Turns& turns = TheTurns();
    const std::lock_guard guard(turns.mutex);
    folder_ = lock.Id();
    Turns::Held& held = turns.held[folder_];
    if (held.holders++ == 0) held.fd = lock.Keep();
    held_ = true;
    return Refusal::None;
}

void FolderTurn::Release()
{
    if (!std::exchange(held_, false)) return;
    Turns& turns = TheTurns();
    const std::lock_guard guard(turns.mutex);
    const auto held = turns.held.find(folder_);
    if (held == turns.held.end() || --held->second.holders > 0) return;
    // Closing the descriptor lets the lock go.
    if (held->second.fd >= 0) ::close(held->second.fd);
    turns.held.erase(held);
}

// Folder

Folder::~Folder()
{
    if (fd_ >= 0) ::close(fd_);
}

namespace {

int OpenFolderAt(int parent, const std::string& name)
{
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The cause of a folder that did not open: a link is named as one.
std::string FolderFailure(int parent, const std::string& name, const std::string& shown)
{
    const int cause = errno;
    struct stat st {};
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return shown + " is a symbolic link";
    return "cannot open the folder " + shown + ": " + std::strerror(cause);
}

}  // namespace

bool Folder::Open(const std::string& path, std::string& error)
{
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    path_ = path;
    // "DIR/" would follow a link at DIR.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    fd_ = OpenFolderAt(AT_FDCWD, name);
    if (fd_ < 0) error = FolderFailure(AT_FDCWD, name, path);
    return fd_ >= 0;
}

bool Folder::Open(const Folder& parent, const std::string& name, std::string& error)
{
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    path_ = parent.PathOf(name);
    if (::mkdirat(parent.Fd(), name.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "cannot create " + path_ + ": " + Reason();
        return false;
    }
    fd_ = OpenFolderAt(parent.Fd(), name);
    if (fd_ < 0) error = FolderFailure(parent.Fd(), name, path_);
    return fd_ >= 0;
}

std::string Folder::PathOf(const std::string& name) const
{
    return (std::filesystem::path(path_) / name).string();
}

uid_t Folder::Owner() const
{
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

namespace {

// Why a regular file in a folder is not this run's to write or remove.
Refusal NotMine(const struct stat& st)
{
    if (st.st_nlink > 1) return Refusal::SeveralLinks;
    return st.st_uid == ::geteuid() ? Refusal::None : Refusal::NotOwn;
}

}  // namespace

Refusal Folder::Check(const std::string& name) const
{
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Refusal::None;
    if (S_ISLNK(st.st_mode)) return Refusal::Link;
    if (!S_ISREG(st.st_mode)) return Refusal::NotRegular;
    return NotMine(st);
}

bool Folder::Holds(const std::string& name, const Folder& sub) const
{
    struct stat named {
    }, opened{};
    return ::fstatat(fd_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(sub.Fd(), &opened) == 0 && S_ISDIR(named.st_mode) && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

bool Folder::Read(const std::string& name, std::string& bytes, std::string& error) const
{
    bytes.clear();
    // Non-blocking: a FIFO put there is refused, not waited on.
    const Descriptor file(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) {
        error = "cannot read " + PathOf(name) + ": " + Reason();
        return false;
    }
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > FileKind::kLargestRead) {
        errno = S_ISREG(st.st_mode) ? EFBIG : EINVAL;
        error = "cannot read " + PathOf(name) + ": " + Reason();
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + PathOf(name) + ": " + Reason();
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

Refusal Folder::Remove(const std::string& name, std::string& error) const
{
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Refusal::None;
    if (S_ISLNK(st.st_mode)) return Refusal::Link;
    if (!S_ISREG(st.st_mode)) return Refusal::NotRegular;
    // Another name of the file, or another user's file, is left as it is.
    if (const Refusal refusal = NotMine(st); refusal != Refusal::None) return refusal;
    if (::unlinkat(fd_, name.c_str(), 0) == 0 || errno == ENOENT) return Refusal::None;
    error = Reason();
    return Refusal::Failed;
}

int Folder::OpenEmptied(const std::string& name, Refusal& refusal, std::string& error) const
{
    refusal = Refusal::Failed;
    // Non-blocking: a FIFO put there is refused, not waited on.
    Descriptor file(
        ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        if (errno == ELOOP) refusal = Refusal::Link;
        if (errno == ENXIO || errno == EISDIR) refusal = Refusal::NotRegular;
        error = Reason();
        return -1;
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        error = Reason();
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        refusal = Refusal::NotRegular;
        return -1;
    }
    if (refusal = NotMine(st); refusal != Refusal::None) return -1;
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (::ftruncate(file.Get(), 0) != 0 || flags < 0 ||
        ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = Reason();
        return -1;
    }
    refusal = Refusal::None;
    return file.Release();
}

bool Write(const std::string& path, const std::string& text, std::string& error)
{
    if (Replace(path, text, nullptr, error) == Refusal::None) return true;
    if (error.empty()) error = "cannot replace " + path + " keeping its owner, group and links";
    return false;
}

}  // namespace frame::FileReplace
