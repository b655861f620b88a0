/*
 * Answers what a path leads to and reads regular files under a size bound, using the POSIX calls
 * directly. Of, SizeOf and WriteProtected ask by path and follow links, so their answer holds only
 * for that moment. Target walks the links itself to give the final path, and ReadRegular judges
 * the file it has opened.
 */
#include "frame/host/FileKind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace frame::FileKind {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

Kind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode)) return Kind::Regular;
    if (S_ISDIR(mode)) return Kind::Folder;
    if (S_ISFIFO(mode)) return Kind::Fifo;
    if (S_ISCHR(mode)) return Kind::CharacterDevice;
    if (S_ISBLK(mode)) return Kind::BlockDevice;
    if (S_ISSOCK(mode)) return Kind::Socket;
    return Kind::Other;
}

// Closes the descriptor it was given.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable, since two owners would close the same number twice, the second time perhaps
    // another file's.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

Kind Of(const std::string& path)
{
    struct stat st {};
    // Every failure counts as Missing, also a folder on the way that may not be searched.
    if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
    return KindOfMode(st.st_mode);
}

bool Target(const std::string& path, std::string& target, std::string& error)
{
    std::filesystem::path at = path;
    // Forty links are followed and the forty-first look must find something other than a link; a
    // loop runs out here.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        // A name that does not exist ends the walk as well, so a file still to be made, even
        // behind a dangling link, has a target.
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = at.string();
            return true;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) {
            error = "cannot read the link " + at.string() + ": " + ec.message();
            return false;
        }
        // A link /a/b/x to ../c gives /a/b/../c. The dots stay for the kernel to resolve, because
        // b may be a link itself.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = "cannot follow the link " + path + ": " + std::strerror(ELOOP);
    return false;
}

bool WriteProtected(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Looked at before access, which grants root writing even when the mode has no write bit.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

bool SizeOf(const std::string& path, std::uintmax_t& size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<std::uintmax_t>(st.st_size);
    return true;
}

bool ReadRegular(const std::string& path, std::string& text, Kind& kind, std::string& error)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        // Some kinds, such as a socket, cannot be opened at all, so the path is asked instead.
        kind = errno == ENOENT ? Kind::Missing : Of(path);
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asked of the descriptor, so the kind and size belong to the file being read even if the path
    // is replaced meanwhile.
    if (::fstat(file.Get(), &st) != 0) {
        kind = Kind::Other;
        error = std::strerror(errno);
        return false;
    }
    kind = KindOfMode(st.st_mode);
    // The error is left untouched here; the kind alone tells the caller why.
    if (kind != Kind::Regular) return false;
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestRead) {
        error = std::strerror(EFBIG);
        return false;
    }
    text.clear();
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The text keeps what was read so far, so a caller must go by the result.
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        // A file that grows while it is read is bounded all the same.
        if (text.size() + static_cast<size_t>(n) > kLargestRead) {
            error = std::strerror(EFBIG);
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace frame::FileKind
