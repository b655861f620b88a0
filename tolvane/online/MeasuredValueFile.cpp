/*
 * Formats measured values as tab-separated records, chooses and checks the path of the file, and
 * writes the bytes. Nothing is kept between calls, so the caller holds the path and decides when a
 * header or a line is due. Write empties the file when not appending and does not look at the old
 * content, so MayOverwrite has to be asked first. It creates the file but not its folder, which
 * PrepareDefaultPath does for the default path.
 */
#include "tolvane/online/MeasuredValueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Cp1252.h"
#include "platform/core/VbConv.h"

namespace tolvane::MeasuredValueFile {

namespace {

// The double tab leaves an empty heading above the first unit column. MayOverwrite compares files
// with this text, so changing it makes files with the former header count as foreign.
constexpr const char* kHeader = "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n";

constexpr const char* kFileName = "datafile.csv";
constexpr const char* kLinkReason = "the path is a symbolic link";
constexpr const char* kNotAFileReason = "the path is not a plain file";

std::string Folder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location).toStdString();
}

// The folder exists as a folder afterwards, or `error` says why not.
bool MakeFolder(const std::string& folder, std::string& error)
{
    std::error_code ec;
    if (folder.empty()) {
        error = "no folder";
        return false;
    }
    // The return value is ignored because it is also false for a folder that already exists; the
    // check on the next line decides.
    std::filesystem::create_directories(folder, ec);
    if (std::filesystem::is_directory(folder)) return true;
    error = "the folder " + folder + " cannot be made" + (ec ? ": " + ec.message() : std::string());
    return false;
}

// The fraction of the serial is the time of day: a serial ending in .75 gives 18:00:00.
std::string TimeOfDay(double serial)
{
    const platform::DateParts p = platform::SplitDateSerial(serial);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return text;
}

}  // namespace

std::string HeaderRecords()
{
    return std::string(kHeader) + "\r\n";
}

std::string LineRecord(double nowSerial, const std::string& value0, const std::string& unit0,
                       const std::string& value1, const std::string& unit1)
{
    const std::string line =
        TimeOfDay(nowSerial) + "\t" + value0 + "\t" + unit0 + "\t" + value1 + "\t" + unit1 + "\r\n";
    // Converted as a whole at the end: the superscript three in a cubic metre unit is two bytes in
    // UTF-8 and one afterwards.
    return platform::Utf8ToCp1252(line);
}

// Only composes the path and touches no folder. If both locations are empty, the bare file name
// remains.
std::string DefaultPath()
{
    std::string folder = Folder(QStandardPaths::DocumentsLocation);
    if (folder.empty()) folder = Folder(QStandardPaths::AppDataLocation);
    return (std::filesystem::path(folder) / kFileName).string();
}

bool PrepareDefaultPath(std::string& path, std::string& error)
{
    path = DefaultPath();
    if (MakeFolder(std::filesystem::path(path).parent_path().string(), error)) return true;
    std::string fallbackError;
    const std::string data = Folder(QStandardPaths::AppDataLocation);
    // When both folders fail, the caller gets the reason of the first one, and path keeps the
    // default.
    if (!MakeFolder(data, fallbackError)) return false;
    error.clear();
    path = (std::filesystem::path(data) / kFileName).string();
    return true;
}

// The drive form needs no backslash, so "C:data.csv" counts too.
bool IsWindowsPath(const std::string& path)
{
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return drive || path.starts_with("\\\\");
}

std::string Unusable(const std::string& path)
{
    std::error_code ec;
    // Looks at the entry itself and not at a link's target. A path that does not exist yet yields
    // no reason.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::is_symlink(status)) return kLinkReason;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return kNotAFileReason;
    return {};
}

bool MayOverwrite(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::is_symlink(status)) return false;
    if (!std::filesystem::exists(status)) return true;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    if (std::filesystem::file_size(path, ec) == 0 && !ec) return true;
    std::ifstream in(path, std::ios::binary);
    std::string first(std::strlen(kHeader), '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    // A file shorter than the header, or one that cannot be opened, leaves the stream failed and
    // so gives false.
    return in && first == kHeader;
}

bool Write(const std::string& path, const std::string& records, bool append, std::string& error)
{
    error.clear();
    // Not through a link, and never blocking on a pipe; what was opened must be a plain file.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        // ELOOP is what open reports when O_NOFOLLOW meets a link, hence the same wording as in
        // Unusable.
        error = errno == ELOOP ? kLinkReason : std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) error = kNotAFileReason;
    // Emptying waits until the opened file has proved to be a plain one, which O_TRUNC in the open
    // call would not allow.
    if (ok && !append && ::ftruncate(fd, 0) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    // One call may take only part of the data: if 60 of 100 bytes are taken, the next starts at
    // byte 60. An interrupted call is repeated.
    for (size_t done = 0; ok && done < records.size();) {
        const ssize_t n = ::write(fd, records.data() + done, records.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            error = n < 0 ? std::strerror(errno) : "write failed";
        } else {
            done += static_cast<size_t>(n);
        }
    }
    // Closing can report a delayed write error; an earlier error keeps its own text.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    return ok;
}

}  // namespace tolvane::MeasuredValueFile
