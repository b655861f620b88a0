#include "frame/host/FileReplace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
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
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Saves into one folder take turns from the check of the old file to the rename; a file system
// without locks only loses the turns.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (folder_.Get() >= 0)
            while (::flock(folder_.Get(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    // Makes the rename last.
    void Sync() const
    {
        if (folder_.Get() >= 0) ::fsync(folder_.Get());
    }

private:
    Descriptor folder_;
};

// ".NAME.XXXXXX" beside the target, NAME cut so that the temporary name and path are no longer than
// the file system allows: a target with a name of the longest length can be replaced too.
std::string TemporaryPattern(const std::filesystem::path& target)
{
    constexpr size_t kAdded = 8;  // the dot and ".XXXXXX"
    const std::filesystem::path folder = FolderOf(target);
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::string name = target.filename().string();
    const size_t folderPart = folder.string().size() + 1;
    const size_t room = PATH_MAX - 1 - kAdded;
    size_t keep = std::min(name.size(), static_cast<size_t>(nameMax > 0 ? nameMax : NAME_MAX) - kAdded);
    keep = std::min(keep, folderPart < room ? room - folderPart : 0);
    return (folder / ("." + name.substr(0, keep) + ".XXXXXX")).string();
}

// The temporary file; removed unless it was renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target)
    {
        // A name of its own (O_EXCL under mkstemp): never an existing file or a symbolic link.
        std::string pattern = TemporaryPattern(target);
        file_ = std::make_unique<Descriptor>(::mkstemp(pattern.data()));
        if (file_->Get() >= 0) path_ = pattern;
    }
    ~TemporaryFile()
    {
        file_.reset();
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return file_->Get() >= 0; }
    int Fd() const { return file_->Get(); }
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
    bool Finish() { return ::fsync(Fd()) == 0 && file_->Close(); }
    bool RenameTo(const std::string& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    std::unique_ptr<Descriptor> file_;
    std::string path_;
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

Refusal Keepable(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Refusal::None;
    return KeepableStat(st);
}

Refusal Replace(const std::string& path, const std::string& text, const Seen* expected, std::string& error)
{
    if (text.size() > FileKind::kLargestRead) {
        error = "cannot write " + path + ": its " + std::to_string(text.size()) +
                " bytes are more than the " + std::to_string(FileKind::kLargestRead >> 20) +
                " MB any run reads; it is left as it was";
        return Refusal::TooLarge;
    }
    std::string target;
    if (!FileKind::Target(path, target, error)) return Refusal::Failed;
    TemporaryFile temporary{std::filesystem::path(target)};
    if (!temporary.Opened()) {
        error = "cannot create a file beside " + target + ": " + Reason();
        return Refusal::Failed;
    }
    if (!temporary.Write(text)) {
        error = "cannot write " + target + ": " + Reason() + "; it is left as it was";
        return Refusal::Failed;
    }
    // From the check of the old file to the rename no other save into the folder comes between.
    const FolderLock lock(FolderOf(target));
    if (expected) {
        Seen now;
        if (!SeenNow(target, now) || !(now == *expected)) return Refusal::ChangedMeanwhile;
    }
    struct stat old {};
    mode_t mode = 0666 & ~Umask();
    if (::stat(target.c_str(), &old) == 0) {
        if (const Refusal refusal = KeepableStat(old); refusal != Refusal::None) return refusal;
        // The owner first: a change of owner clears the set-id bits that the mode then puts back.
        if (S_ISREG(old.st_mode) && ::fchown(temporary.Fd(), old.st_uid, old.st_gid) != 0) {
            error = "cannot give the new " + target + " the owner and group of the old one: " + Reason();
            return Refusal::Failed;
        }
        if (S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    }
    if (::fchmod(temporary.Fd(), mode) != 0 || !temporary.Finish()) {
        error = "cannot write " + target + ": " + Reason() + "; it is left as it was";
        return Refusal::Failed;
    }
    if (!temporary.RenameTo(target)) {
        error = "cannot replace " + target + ": " + Reason();
        return Refusal::Failed;
    }
    lock.Sync();
    return Refusal::None;
}

bool Write(const std::string& path, const std::string& text, std::string& error)
{
    if (Replace(path, text, nullptr, error) == Refusal::None) return true;
    if (error.empty()) error = "cannot replace " + path + " keeping its owner, group and links";
    return false;
}

}  // namespace frame::FileReplace
