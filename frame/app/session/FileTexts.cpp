/*
 * Turns what is found out about a path, or a refusal by FileReplace, into a sentence from the
 * session's texts; an empty string means there is nothing to object to. NotSavable builds on
 * NotWritable and then looks at the folder, while NotReplaced explains a save that was refused and
 * leaves the link and owner cases to NotKeepable. The checks look at the file system at the moment
 * of the call and keep nothing, so an answer can be outdated by the time a save runs.
 */
#include "frame/app/session/FileTexts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "frame/app/session/FrameTexts.h"

namespace frame::FileTexts {
namespace {

const char* KeyOf(FileKind::Kind kind)
{
    using Kind = FileKind::Kind;
    static constexpr std::pair<Kind, const char*> kKeys[] = {
        {Kind::Missing, "frame_PathMissing"},
        {Kind::Folder, "frame_PathFolder"},
        {Kind::Fifo, "frame_PathFifo"},
        {Kind::CharacterDevice, "frame_PathCharacterDevice"},
        {Kind::BlockDevice, "frame_PathBlockDevice"},
        {Kind::Socket, "frame_PathSocket"},
    };
    // A kind without an entry falls through to the general text. Regular has none either, which is
    // why NotRegular handles it before asking for a key.
    for (const auto& [known, key] : kKeys)
        if (known == kind) return key;
    return "frame_PathOther";
}

// A mode without a write bit makes the file read-only for everyone; otherwise this user may not write
// it (its owner and mode, or a file system mounted read-only), told with the system's reason.
std::string WriteProtectedText(const FrameTexts& texts, const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return texts.Text("frame_PathReadOnly", path);
    // Reached when some write bit is set or stat failed. If access grants writing all the same,
    // there is no system reason to quote.
    if (::access(path.c_str(), W_OK) == 0) return texts.Text("frame_PathReadOnly", path);
    // Kept at once, since later calls may overwrite errno.
    const int cause = errno;
    return texts.Text(cause == EROFS ? "frame_PathOnReadOnlySystem" : "frame_PathNotWritableByUser",
                      {path, std::strerror(cause)});
}

}  // namespace

std::string NotRegular(const FrameTexts& texts, const std::string& path, FileKind::Kind kind)
{
    return kind == FileKind::Kind::Regular ? std::string() : texts.Text(KeyOf(kind), path);
}

std::string NotWritable(const FrameTexts& texts, const std::string& path)
{
    const FileKind::Kind kind = FileKind::Of(path);
    // A file not there yet is no obstacle here; NotSavable goes on to check its folder.
    if (kind == FileKind::Kind::Missing) return {};
    if (kind != FileKind::Kind::Regular) return NotRegular(texts, path, kind);
    if (FileKind::WriteProtected(path)) return WriteProtectedText(texts, path);
    return NotKeepable(texts, path, FileReplace::Keepable(path));
}

std::string NotKeepable(const FrameTexts& texts, const std::string& path, FileReplace::Refusal refusal)
{
    switch (refusal) {
        case FileReplace::Refusal::SeveralLinks:
            return texts.Text("frame_PathLinks", path);
        case FileReplace::Refusal::OtherOwner:
            return texts.Text("frame_PathOwner", path);
        default:
            return {};
    }
}

std::string Seconds(std::chrono::milliseconds span)
{
    std::string text = std::to_string(span.count() / 1000);
    // Adding 1000 keeps the leading zeros: 50 ms gives "1050", then "050", then "05", so the
    // result is "0.05". The rest is not zero, so the trimming loop stops at a digit; whole seconds
    // get no point at all.
    if (const auto rest = span.count() % 1000; rest != 0) {
        std::string fraction = std::to_string(1000 + rest).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text;
}

std::string NotReplaced(const FrameTexts& texts, const std::string& path, FileReplace::Refusal refusal)
{
    if (refusal == FileReplace::Refusal::FolderBusy) {
        // The folder of the file a link leads to is the one whose turn was waited for.
        std::string target, error;
        // Falls back to the path itself when its links cannot be followed. A bare file name has no
        // parent path, so its folder is told as ".".
        const std::filesystem::path file(FileKind::Target(path, target, error) ? target : path);
        return texts.Text("frame_FolderBusy", {path, file.has_parent_path() ? file.parent_path().string() : ".",
                                               Seconds(FileReplace::LockWait())});
    }
    if (refusal == FileReplace::Refusal::ChangedMeanwhile) return texts.Text("frame_FileChanged", path);
    if (refusal == FileReplace::Refusal::Link || refusal == FileReplace::Refusal::NotOwn)
        return texts.Text(
            refusal == FileReplace::Refusal::Link ? "frame_OutFileLink" : "frame_OutFileOtherUser",
            {path, std::filesystem::path(path).parent_path().string()});
    // The refusal does not say which kind was found, so the general text serves.
    if (refusal == FileReplace::Refusal::NotRegular) return texts.Text("frame_PathOther", path);
    if (refusal == FileReplace::Refusal::TooLarge)
        return texts.Text("frame_SaveTooLarge", {path, std::to_string(FileKind::kLargestRead >> 20)});
    // None and Failed end here too and come back empty; the caller has to use FileReplace's own
    // error for Failed.
    return NotKeepable(texts, path, refusal);
}

std::string NotSavable(const FrameTexts& texts, const std::string& path)
{
    if (std::string why = NotWritable(texts, path); !why.empty()) return why;
    std::string target, error;
    // From here on the folder of the links' final target counts, not the folder the link lies in.
    if (!FileKind::Target(path, target, error)) return error;
    const std::filesystem::path file(target);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    const FileKind::Kind kind = FileKind::Of(folder);
    if (kind == FileKind::Kind::Missing) return texts.Text("frame_FolderMissing", {path, folder});
    if (kind != FileKind::Kind::Folder) return texts.Text("frame_FolderNotFolder", {path, folder});
    // Making a file in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return texts.Text("frame_FolderNotWritable", {path, folder, std::strerror(errno)});
    // pathconf gives -1 when there is no limit or it cannot tell, and the check is skipped then.
    // The limit counts bytes, as size() does, not characters.
    if (const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        nameMax > 0 && file.filename().string().size() > static_cast<size_t>(nameMax))
        return texts.Text("frame_NameTooLong", {path, std::to_string(nameMax)});
    return {};
}

std::string TooLarge(const FrameTexts& texts, const std::string& path)
{
    std::uintmax_t size = 0;
    // A size that cannot be found out is no objection here. A file of exactly kLargestRead still
    // passes.
    if (!FileKind::SizeOf(path, size) || size <= FileKind::kLargestRead) return {};
    // The shift by 20 turns bytes into units of 1024 * 1024, while the file's own size is given in
    // bytes.
    return texts.Text("frame_FileTooLarge",
                      {path, std::to_string(size), std::to_string(FileKind::kLargestRead >> 20)});
}

}  // namespace frame::FileTexts
