/*
 * Collects the paths a run will use into one list, each with the role that needs it, and checks
 * that list without opening a file. Of builds the list from the options, Clash compares its
 * entries pairwise by file identity, and LinkInOut examines the entries marked as written into the
 * output folder. OutFolder does the writing: Open has to come first, since it stores the texts
 * that the other methods use. What is noted as written afterwards is added to the message of a
 * later failure.
 */
#include "frame/app/session/RunFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/SessionScreens.h"
#include "frame/app/session/WholeFile.h"
#include "frame/host/FileKind.h"

namespace frame::RunFiles {
namespace {

namespace fs = std::filesystem;

// Both conditions count: open may carry an output folder too, and is no default session.
bool DefaultSession(const SessionOptions& options)
{
    return options.verb.empty() && !options.out.empty();
}

// What a path names: a regular file by its device and inode, a file yet to be made by its path with
// every link resolved. Other kinds (a device such as /dev/null as the log) are refused by their role
// and not compared.
struct Identity {
    // Stays false for an empty path, a target that cannot be found and an existing file that is
    // not regular; Same then matches it with nothing.
    bool comparable = false;
    // Chooses what Same compares: device and inode when true, the resolved path when false.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    // Filled for existing files as well, because Clash tests it against the screenshots' folder.
    fs::path resolved;
};

// Links are resolved in the part of the path that exists and the rest is only normalised, so a
// file not yet made still gets a comparable path: with /a a link to /b, /a/x.xml gives /b/x.xml. A
// failure falls back to the normalised text instead of throwing.
fs::path Resolved(const fs::path& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

Identity IdentityOf(const std::string& path)
{
    Identity id;
    std::string target, error;
    // A link loop is told by the role that opens the file.
    if (path.empty() || !FileKind::Target(path, target, error)) return id;
    // Set before stat, so that the folder test in Clash also covers files that do not exist yet.
    id.resolved = Resolved(target);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        id.comparable = true;
        return id;
    }
    id.exists = true;
    id.comparable = S_ISREG(st.st_mode);
    id.device = st.st_dev;
    id.inode = st.st_ino;
    return id;
}

// A file that exists never matches one that does not. Two hard links to one inode do match, though
// their paths differ.
bool Same(const Identity& a, const Identity& b)
{
    if (!a.comparable || !b.comparable || a.exists != b.exists) return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.resolved == b.resolved;
}

// Compares whole components, not characters, so /o/screens2/a.png is not inside /o/screens. At
// least one component must remain after the folder's, so the folder is not inside itself.
bool Inside(const fs::path& file, const fs::path& folder)
{
    if (file.empty()) return false;
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return false;
    return f != file.end();
}

}  // namespace

std::string ProjectPath(const SessionOptions& options)
{
    if (!options.project.empty()) return options.project;
    if (DefaultSession(options)) return (fs::path(options.out) / "project.xml").string();
    return {};
}

std::string ScreenshotPath(const SessionOptions& options, bool display)
{
    if (options.verb != "open") return {};
    // On a display without --screenshot this returns the empty option, so no picture is planned.
    if (!options.screenshot.empty() || display) return options.screenshot;
    const fs::path folder = options.out.empty() ? "." : options.out;
    return (folder / ("function" + std::to_string(options.functionId) + ".png")).string();
}

// Options left empty add no entry and so cannot clash. The order shows in messages: Clash names
// the earlier entry of a pair first.
std::vector<RunFile> Of(const SessionOptions& options, bool display, const FrameTexts& texts)
{
    std::vector<RunFile> files;
    if (!options.project.empty())
        files.push_back({texts.Text("frame_RoleProject", options.project), options.project});
    if (!options.log.empty()) files.push_back({texts.Text("frame_RoleLog", options.log), options.log});
    if (!options.simState.empty())
        files.push_back({texts.Text("frame_RoleDeviceMemory", options.simState), options.simState});
    if (options.verb == "set" && !options.verbFile.empty())
        files.push_back({texts.Text("frame_RoleDocument", options.verbFile), options.verbFile});
    if (const std::string shot = ScreenshotPath(options, display); !shot.empty())
        files.push_back({texts.Text("frame_RoleScreenshot", shot), shot, true,
                         options.screenshot.empty() && !options.out.empty()});
    if (DefaultSession(options)) {
        const fs::path folder(options.out);
        const auto add = [&](const fs::path& file, bool plainWrite, bool written = true) {
            files.push_back(
                {texts.Text("frame_RoleSessionFile", file.string()), file.string(), plainWrite, written});
        };
        // Listed even when --project is given, so a --project that names this very file is
        // reported by Clash as one file in two roles.
        add(folder / "project.xml", false);
        add(folder / "parameters.xml", true);
        if (options.log.empty()) add(folder / "transactions.log", false);
        // Written only headless; on a display it is no other role's file all the same.
        add(SessionScreens::ContactSheetPath(folder), true, !display);
    }
    return files;
}

std::string Clash(const SessionOptions& options, bool display, const FrameTexts& texts)
{
    const std::vector<RunFile> files = Of(options, display, texts);
    std::vector<Identity> ids;
    // ids[i] belongs to files[i]; both loops below rely on the same order.
    for (const RunFile& file : files) ids.push_back(IdentityOf(file.path));
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if (Same(ids[i], ids[j])) return texts.Text("frame_SameFile", {files[i].role, files[j].role});
    if (!DefaultSession(options)) return {};
    // The pictures of an earlier run there are removed.
    const fs::path screens = Resolved(SessionScreens::ScreensFolder(options.out));
    for (size_t i = 0; i < files.size(); ++i)
        if (Inside(ids[i].resolved, screens))
            return texts.Text("frame_InScreens", {files[i].role, screens.string()});
    return {};
}

std::string LinkInOut(const SessionOptions& options, bool display, const FrameTexts& texts)
{
    std::error_code ec;
    // A link at --out is no folder to create, and the run opens no folder through one.
    if (!options.out.empty() && fs::is_symlink(fs::symlink_status(options.out, ec)) &&
        (!fs::exists(options.out, ec) || WritesInOut(options, display, texts)))
        return texts.Text("frame_OutFolderLink", options.out);
    // stat follows links, so the owner is that of the folder itself. A folder that does not exist
    // yet passes.
    if (struct stat st{}; !options.out.empty() && ::stat(options.out.c_str(), &st) == 0 &&
                          !OwnFolder(st.st_uid) && WritesInOut(options, display, texts))
        return texts.Text("frame_OutFolderOtherUser", options.out);
    for (const RunFile& file : Of(options, display, texts)) {
        if (!file.inOut) continue;
        struct stat st {};
        // lstat looks at the name itself and not at what a link leads to. A name not yet there has
        // nothing to refuse.
        if (::lstat(file.path.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) return texts.Text("frame_OutLink", {file.path, options.out});
        // A second hard link is another name for the same inode, so writing here could change a
        // file elsewhere.
        if (S_ISREG(st.st_mode) && st.st_nlink > 1)
            return texts.Text("frame_OutHardLink", {file.path, options.out});
        // Stricter than OwnFolder: a file of the superuser is refused here unless the run is the
        // superuser's.
        if (S_ISREG(st.st_mode) && st.st_uid != ::geteuid())
            return texts.Text("frame_OutOtherUser", {file.path, options.out});
    }
    return {};
}

bool OwnFolder(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

bool WritesInOut(const SessionOptions& options, bool display, const FrameTexts& texts)
{
    const std::vector<RunFile> files = Of(options, display, texts);
    return std::any_of(files.begin(), files.end(), [](const RunFile& file) { return file.inOut; });
}

}  // namespace frame::RunFiles

namespace frame {

bool OutFolder::Open(const std::string& path, const FrameTexts& texts, std::string& error)
{
    // Stored before the folder is opened and kept as a pointer, so the texts must outlive the use
    // of this object.
    texts_ = &texts;
    written_.clear();
    pictures_ = 0;
    if (folder_.Open(path, error)) {
        if (RunFiles::OwnFolder(folder_.Owner())) return true;
        error = texts.Text("frame_OutFolderOtherUser", path);
        return false;
    }
    // With a trailing slash lstat would follow the link, so "out//" is cut to "out"; a lone "/"
    // stays.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        error = texts.Text("frame_OutFolderLink", path);
    return false;
}

bool OutFolder::Write(const std::string& name, const std::string& bytes, std::string& error)
{
    const std::string path = PathOf(name);
    Writing(path);
    if (!WholeFile::Write(*texts_, path, bytes, error, nullptr, &folder_)) {
        // The failed file is not in the list, since Wrote is called only after success.
        error = Ended(error);
        return false;
    }
    Wrote(path);
    return true;
}

void OutFolder::Wrote(const std::string& path)
{
    written_.push_back(path);
}

// Many pictures become one entry of the message: a count and the folder given last.
void OutFolder::Pictured(const std::string& path)
{
    picturesIn_ = path;
    ++pictures_;
}

std::string OutFolder::Ended(const std::string& error) const
{
    // Works on a copy, so a repeated call does not add the pictures' entry twice.
    std::vector<std::string> written = written_;
    if (pictures_)
        written.push_back(texts_->Text("frame_OutPictures", {std::to_string(pictures_), picturesIn_}));
    if (written.empty()) return error;
    std::string list;
    for (const std::string& file : written) list += (list.empty() ? "" : ", ") + file;
    return texts_->Text("frame_OutWrittenBefore", {error, list});
}

std::string OutFolder::Refused(const std::string& path, FileReplace::Refusal refusal) const
{
    if (refusal == FileReplace::Refusal::SeveralLinks)
        return texts_->Text("frame_OutFileHardLink", {path, folder_.Path()});
    return FileTexts::NotReplaced(*texts_, path, refusal);
}

}  // namespace frame
