/*
 * Pictures the main user interface's tree nodes and the listed functions' user interfaces, then
 * builds a contact sheet from the results. Write drives it: PictureNodes opens the main interface,
 * counts its nodes, has PrepareFolder clear the old pictures and takes the new ones;
 * PictureFunction follows for the functions, and the sheet comes last. Attempts are recorded as
 * SessionShots. A problem with one picture stays in its shot, while runFailure_ stops the
 * remaining work; Report and Failure read both afterwards.
 */
#include "frame/app/session/SessionScreens.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "frame/app/session/ContactSheet.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/RunFiles.h"
#include "frame/app/session/WholeFile.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/UserInterfaceFunctions.h"
#include "platform/core/ClassRegistry.h"
#include "platform/forms/TreeView.h"
#include "runtime/fdt/IDtmActiveXInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace frame {
namespace {

// A node key as part of a file name.
std::string FileSafe(const std::string& key)
{
    std::string name;
    // A key such as "Node 2/1" becomes "Node_2_1", so a slash cannot lead out of the folder. The
    // cast is needed because isalnum is undefined for negative char values.
    for (const char c : key) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return name;
}

// Why the regular file `path` could not be removed: its folder may not be written, the folder keeps
// other users' files (sticky) and neither is this user's, or the file is immutable. Empty when it can,
// or when there is no regular file.
std::string NotRemovable(const std::filesystem::path& path)
{
    struct stat file {};
    if (::lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return {};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    struct stat parent {};
    // Removing a file changes its folder, not the file: it takes write and search permission on
    // the folder, whatever the file's own mode is. A bare file name has no parent path, hence the
    // "." above.
    if (::access(folder.c_str(), W_OK | X_OK) != 0 || ::stat(folder.c_str(), &parent) != 0)
        return std::strerror(errno);
    // In a sticky folder only the file's owner, the folder's owner or root may delete, so EPERM is
    // the answer when this process is none of the three.
    const uid_t me = ::geteuid();
    if ((parent.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && parent.st_uid != me)
        return std::strerror(EPERM);
    // A file that is merely read-only gives EACCES here and can still be deleted, so only EPERM
    // counts; Linux answers that for an immutable file, even to root.
    if (::access(path.c_str(), W_OK) != 0 && errno == EPERM) return std::strerror(EPERM);
    return {};
}

struct TreeEntry {
    std::string key;
    std::string caption;
};

// The tree's nodes as the user reads them: each node before its children.
void CollectNodes(const std::vector<platform::Node*>& nodes, std::vector<TreeEntry>& entries)
{
    for (const platform::Node* node : nodes) {
        entries.push_back({node->Key(), node->Text()});
        CollectNodes(node->ChildNodes(), entries);
    }
}

}  // namespace

SessionScreens::SessionScreens(FrameSession& session, std::filesystem::path folder)
    : session_(session), folder_(std::move(folder))
{
}

bool SessionScreens::Write()
{
    // A second call starts afresh, but invokeCounter_ is left alone so that invoke ids are not
    // reused.
    shots_.clear();
    runFailure_.clear();
    due_ = 0;
    sheetFailed_ = false;
    OutFolder& out = session_.OutDir();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        runFailure_ = out.Ended("user interfaces need a display or QT_QPA_PLATFORM=offscreen");
        return false;
    }
    // Counted before the folder is prepared: a run that stops there still says how many were due.
    std::vector<UserInterfaceFunction> functions;
    const bool listed = ReadUserInterfaceFunctions(session_.Dtm(), functions);
    due_ += functions.size();
    PictureNodes();
    if (!listed) shots_.push_back({"function list", "", "", "the DTM's function list cannot be read"});
    for (const UserInterfaceFunction& function : functions)
        if (runFailure_.empty()) PictureFunction(function);
    const std::string sheet = ContactSheetPath().string();
    std::string error;
    if (runFailure_.empty()) {
        out.Writing(sheet);
        sheetFailed_ =
            !ContactSheet().Write(shots_, sheet, session_.Texts(), error, &out.Folder(), &screens_);
        if (sheetFailed_)
            runFailure_ = out.Ended(error);
        else
            out.Wrote(sheet);
    }
    bool ok = runFailure_.empty();
    for (const SessionShot& shot : shots_) ok = ok && !shot.Failed();
    return ok;
}

bool SessionScreens::PictureName(const std::string& name)
{
    // The tree's keys are "Node" and a number, the functions' ids numbers.
    const auto numbered = [&](std::string_view prefix) {
        // For "node_Node21.png" the prefix takes 9 of 15 characters and ".png" takes 4, which
        // leaves "21". Neither prefix contains a dot, so prefix and suffix cannot overlap and the
        // length cannot go below zero; "node_Node.png" leaves an empty number and is refused.
        if (!name.starts_with(prefix) || !name.ends_with(".png")) return false;
        const std::string_view number =
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4);
        return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    };
    // PrepareFolder deletes what this accepts, so a looser pattern would remove files the session
    // did not make. A new naming scheme in PictureNodes or PictureFunction has to be added here,
    // or its pictures outlive the next run.
    return numbered("node_Node") || numbered("function_");
}

std::string SessionScreens::NotUsable(const std::filesystem::path& folder, const FrameTexts& texts)
{
    namespace fs = std::filesystem;
    const fs::path screens = ScreensFolder(folder);
    std::error_code error;
    if (const std::string why = NotRemovable(ContactSheetPath(folder)); !why.empty())
        return texts.Text("frame_OldPictureStays", {ContactSheetPath(folder).string(), why});
    // symlink_status does not follow a link, so even one that points nowhere exists here and is
    // refused rather than taken for a missing folder. A folder that is really missing is fine,
    // since PrepareFolder makes it.
    const fs::file_status status = fs::symlink_status(screens, error);
    if (!fs::exists(status)) return {};
    if (fs::is_symlink(status)) return texts.Text("frame_ScreensLink", {screens.string(), folder.string()});
    if (!fs::is_directory(status)) return texts.Text("frame_ScreensNotFolder", screens.string());
    struct stat st {};
    if (::lstat(screens.c_str(), &st) == 0 && st.st_uid != ::geteuid())
        return texts.Text("frame_ScreensOtherUser", screens.string());
    if (::access(screens.c_str(), W_OK | X_OK) != 0)
        return texts.Text("frame_ScreensNotWritable", {screens.string(), std::strerror(errno)});
    // The error_code forms report a folder that cannot be read instead of throwing; a failed step
    // ends the loop and is handled after it. Names that PictureName rejects are passed over, so
    // other files may lie there.
    for (fs::directory_iterator entry(screens, error), end; !error && entry != end; entry.increment(error)) {
        if (!PictureName(entry->path().filename().string())) continue;
        if (!fs::is_regular_file(entry->symlink_status(error)))
            return texts.Text("frame_ScreensNotPicture", entry->path().string());
        if (::lstat(entry->path().c_str(), &st) == 0 && st.st_nlink > 1)
            return texts.Text("frame_OutFileHardLink", {entry->path().string(), screens.string()});
        if (st.st_uid != ::geteuid() && S_ISREG(st.st_mode))
            return texts.Text("frame_OutFileOtherUser", {entry->path().string(), screens.string()});
        if (const std::string why = NotRemovable(entry->path()); !why.empty())
            return texts.Text("frame_OldPictureStays", {entry->path().string(), why});
    }
    if (error) return texts.Text("frame_ScreensUnreadable", {screens.string(), error.message()});
    return {};
}

bool SessionScreens::PrepareFolder()
{
    // NotUsable runs before the first removal, so a refusal it can foresee leaves the earlier
    // pictures in place. The steps below work on opened folders and test again, because what a
    // path leads to may change in between.
    if (runFailure_ = NotUsable(folder_, session_.Texts()); !runFailure_.empty()) return false;
    const FrameTexts& texts = session_.Texts();
    const FileReplace::Folder& out = session_.OutDir().Folder();
    if (!out.IsOpen()) {
        runFailure_ = "the session folder " + folder_.string() + " is not open";
        return false;
    }
    // The pictures of an earlier run would pass for this run's; what else the folder holds stays. Each is
    // removed by its name in the folder opened before the run, and only when it is a regular file.
    // Another name of the file, or another user's file, is left as it is and ends the run.
    const auto removeOld = [&](const FileReplace::Folder& in, const std::string& name) {
        std::string error;
        const FileReplace::Refusal refusal = in.Remove(name, error);
        if (refusal == FileReplace::Refusal::Failed)
            runFailure_ = texts.Text("frame_OldPictureStays", {in.PathOf(name), error});
        else if (refusal == FileReplace::Refusal::SeveralLinks || refusal == FileReplace::Refusal::NotOwn)
            runFailure_ = session_.OutDir().Refused(in.PathOf(name), refusal);
        else if (refusal != FileReplace::Refusal::None)
            runFailure_ = texts.Text("frame_ScreensNotPicture", in.PathOf(name));
        return runFailure_.empty();
    };
    if (!removeOld(out, "contact_sheet.png")) return false;
    // From here on screens_ stands for the folder itself, not its path: Picture writes through it,
    // and Refused can notice when the path leads elsewhere.
    if (std::string error; !screens_.Open(out, "screens", error)) {
        runFailure_ = out.Check("screens") == FileReplace::Refusal::Link
                          ? texts.Text("frame_ScreensLink", {ScreensFolder().string(), folder_.string()})
                          : error;
        return false;
    }
    // Made by another user meanwhile: its pictures would be that user's to change.
    if (screens_.Owner() != ::geteuid()) {
        runFailure_ = texts.Text("frame_ScreensOtherUser", ScreensFolder().string());
        return false;
    }
    // Names are gathered first and removed afterwards, so that the walk does not run over a folder
    // whose entries are being deleted.
    std::vector<std::string> old;
    // fdopendir takes over the descriptor and closedir closes it, so the walk gets a duplicate and
    // screens_ keeps its own. If fdopendir fails, the duplicate still has to be closed here.
    if (const int listed = ::dup(screens_.Fd()); listed >= 0) {
        if (DIR* entries = ::fdopendir(listed)) {
            while (const dirent* entry = ::readdir(entries))
                if (PictureName(entry->d_name)) old.push_back(entry->d_name);
            ::closedir(entries);
        } else {
            ::close(listed);
        }
    }
    for (const std::string& name : old)
        if (!removeOld(screens_, name)) return false;
    return true;
}

std::string SessionScreens::Refused(const std::string& file) const
{
    const OutFolder& out = session_.OutDir();
    // The folder is tested before the file: a picture written into a folder that has been moved
    // would miss the path the report names.
    if (!out.Folder().Holds("screens", screens_))
        return out.Folder().Check("screens") == FileReplace::Refusal::Link
                   ? session_.Texts().Text("frame_ScreensLink", {ScreensFolder().string(), folder_.string()})
                   : session_.Texts().Text("frame_ScreensMoved", ScreensFolder().string());
    return out.Refused(screens_.PathOf(file), screens_.Check(file));
}

bool SessionScreens::Open(ActiveXHost& host, int32_t functionId, SessionShot& shot)
{
    const auto information = std::dynamic_pointer_cast<fdt::IDtmActiveXInformation>(session_.Dtm());
    const std::string progId =
        information ? information->GetActiveXProgId(ActiveXHost::FunctionCallXml(functionId)) : "";
    if (!progId.empty() && !platform::ClassRegistry::Global().IsRegistered(progId)) {
        shot.failure = "no user interface registered (" + progId + ")";
        return false;
    }
    const std::string invokeId = "corvex-frame-screens-" + std::to_string(++invokeCounter_);
    std::string error;
    host.SetLocaleId(session_.Language());
    if (!host.Open(session_.Dtm(), functionId, invokeId, error)) {
        shot.failure = error;
        return false;
    }
    session_.SettleUserInterface();
    return true;
}

void SessionScreens::Picture(ActiveXHost& host, const std::string& file, SessionShot& shot)
{
    session_.SettleUserInterface();
    const std::string path = (ScreensFolder() / file).string();
    OutFolder& out = session_.OutDir();
    std::string png, error;
    // Grabbing comes before the folder tests, so a window that cannot be grabbed fails only its
    // own shot. A reason set earlier, such as a node that could not be selected, is kept as the
    // first cause.
    if (!host.Grab(png, error)) {
        if (shot.failure.empty()) shot.failure = error;
        return;
    }
    out.Writing(path);
    // A refused file ends the run: the pictures after it would not be where the report says.
    if (const std::string why = Refused(file); !why.empty()) {
        runFailure_ = out.Ended(why);
        if (shot.failure.empty()) shot.failure = why;
        return;
    }
    if (WholeFile::Write(session_.Texts(), path, png, error, nullptr, &screens_)) {
        shot.file = path;
        out.Pictured(ScreensFolder().string());
        return;
    }
    // Asked again after the failed write: if the folder or the name has become unusable, the run
    // stops; otherwise only this shot fails and the next picture is tried.
    if (!Refused(file).empty()) runFailure_ = out.Ended(error);
    if (shot.failure.empty()) shot.failure = error;
}

bool SessionScreens::Close(ActiveXHost& host)
{
    const bool closed = host.Close();
    session_.SettleUserInterface();
    return closed;
}

void SessionScreens::PictureNodes()
{
    ActiveXHost host;
    SessionShot tree{"navigation tree", "", "", ""};
    // The interface is opened before the folder is prepared because the node count comes from its
    // tree. A failed opening still goes through PrepareFolder, as the functions pictured
    // afterwards need screens_ open.
    const bool opened = Open(host, kMainUserInterface, tree);
    std::vector<TreeEntry> nodes;
    if (opened)
        if (const auto* treePane = dynamic_cast<wayfell::ctlNavTree*>(
                dynamic_cast<tolvane::ctlNavigContainer&>(*host.Control()).NavBrowser().NavTree().get()))
            CollectNodes(treePane->Tree().Roots(), nodes);
    due_ += nodes.size();
    if (!PrepareFolder()) {
        runFailure_ = session_.OutDir().Ended(runFailure_);
        if (opened) Close(host);
        return;
    }
    if (!opened) {
        shots_.push_back(tree);
        return;
    }
    auto& ui = dynamic_cast<tolvane::ctlNavigContainer&>(*host.Control());
    const auto* pages = dynamic_cast<wayfell::ctlNavigation*>(ui.NavBrowser().NavContainer().get());
    // With nodes but no page container the loop below still pictures them, just without the page
    // reports; with no nodes it does nothing, and this shot records why.
    if (nodes.empty() || !pages) {
        tree.failure = ui.LoadFailure().empty() ? "the main user interface shows no tree" : ui.LoadFailure();
        shots_.push_back(tree);
    }
    for (const TreeEntry& node : nodes) {
        if (!runFailure_.empty()) break;
        SessionShot shot{"node " + node.key, node.caption, "", ""};
        // The count before the selection marks which reports are new: 2 before and 3 after means
        // this selection added one, and the last is quoted. Reports of earlier nodes are thus not
        // charged to this one.
        const size_t reports = pages ? pages->Reports().size() : 0;
        if (!ui.SelectNode(node.key)) shot.failure = "the node cannot be selected";
        session_.SettleUserInterface();
        if (shot.failure.empty() && pages && pages->Reports().size() > reports)
            shot.failure = "the page reports: " + pages->Reports().back();
        Picture(host, "node_" + FileSafe(node.key) + ".png", shot);
        shots_.push_back(shot);
    }
    if (!Close(host)) {
        tree.failure = "the main user interface refused to close";
        shots_.push_back(tree);
    }
}

void SessionScreens::PictureFunction(const UserInterfaceFunction& function)
{
    SessionShot shot{"function " + std::to_string(function.id), function.label, "", ""};
    ActiveXHost host;
    if (Open(host, function.id, shot)) {
        Picture(host, "function_" + std::to_string(function.id) + ".png", shot);
        // A refusal to close is recorded only if nothing failed earlier; the picture is kept, yet
        // the shot counts as failed.
        if (!Close(host) && shot.failure.empty()) shot.failure = "the user interface refused to close";
    }
    shots_.push_back(shot);
}

void SessionScreens::Report(std::ostream& out) const
{
    Report(out, shots_, folder_, runFailure_, due_);
}

std::string SessionScreens::Failure() const
{
    const FrameTexts& texts = session_.Texts();
    size_t pictured = 0, failed = 0;
    for (const SessionShot& shot : shots_) {
        // The two counts can overlap, since a shot may hold both a file and a failure.
        pictured += !shot.file.empty();
        failed += shot.Failed();
    }
    // Shots can outnumber due_: with no functions and a main user interface that does not open,
    // due_ is 0 but one shot holds the failure. In a run stopped early due_ can be the larger, as
    // nodes after the stop get no shot.
    const std::string of = std::to_string(std::max(due_, shots_.size()));
    // The sheet comes last: the pictures may all be there.
    if (sheetFailed_ && failed == 0) return texts.Text("frame_ContactSheetNotWritten", runFailure_);
    if (!runFailure_.empty())
        return texts.Text("frame_ScreenshotsStopped", {std::to_string(pictured), of, runFailure_});
    if (failed > 0) return texts.Text("frame_ScreenshotsFailed", {std::to_string(failed), of});
    return {};
}

void SessionScreens::Report(std::ostream& out, const std::vector<SessionShot>& shots,
                            const std::filesystem::path& folder, const std::string& runFailure, size_t due)
{
    size_t pictured = 0;
    for (const SessionShot& shot : shots) pictured += !shot.file.empty();
    // The maximum keeps the total from falling below the shots when a caller leaves due at 0.
    out << "  screenshots:   " << pictured << " of " << std::max(due, shots.size()) << " in "
        << ScreensFolder(folder).string() << "\n";
    if (!runFailure.empty())
        out << "  FAILED:        " << runFailure << "\n";
    else if (!shots.empty())
        out << "  contact sheet: " << ContactSheetPath(folder).string() << "\n";
    for (const SessionShot& shot : shots) {
        if (shot.failure.empty()) continue;
        const std::string what = shot.name + (shot.caption.empty() ? "" : " (" + shot.caption + ")");
        out << "  FAILED:        " << what << ": " << shot.failure << "\n";
    }
}

}  // namespace frame
