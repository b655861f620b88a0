#pragma once
// The pictures of a headless session after the upload: every node the main user interface's tree
// shows and every function of the DTM's function list that has a user interface, each opened as the
// frame opens it, written into a folder of their own, and a contact sheet of them all.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frame/app/session/SessionShot.h"
#include "frame/host/FileReplace.h"
#include "frame/host/UserInterfaceFunctions.h"

namespace frame {

class ActiveXHost;
class FrameSession;
class FrameTexts;

class SessionScreens {
public:
    // `folder` is the session folder: the pictures go into its "screens" folder, the contact sheet
    // beside them as "contact_sheet.png".
    SessionScreens(FrameSession& session, std::filesystem::path folder);

    // False when any picture (or the contact sheet) could not be written; every one is in Shots().
    bool Write();
    // The summary lines: how many of those due, where, and each picture not taken with its reason.
    void Report(std::ostream& out) const;
    // The same for any pictures of the session folder `folder`; `runFailure` why the pictures or the
    // sheet could not be written at all; `due` the pictures the run set out to take (at least the shots).
    static void Report(std::ostream& out, const std::vector<SessionShot>& shots,
                       const std::filesystem::path& folder, const std::string& runFailure, size_t due = 0);
    // What Write did not write, in one line: the pictures not taken, or the run's failure. Empty when
    // everything was written.
    std::string Failure() const;

    // Why the pictures cannot be written into the session folder `folder`: its screens folder is a
    // link, no folder, another user's or may not be written, something else than a regular file (a link,
    // a folder) bears a picture's name there, or a picture of an earlier run (the contact sheet included)
    // has more than one hard link, is another user's or could not be removed. Empty when they can;
    // nothing is changed.
    static std::string NotUsable(const std::filesystem::path& folder, const FrameTexts& texts);
    // A name this session gives a picture in the screens folder: node_<key>.png for a node of the
    // tree, function_<id>.png for a function.
    static bool PictureName(const std::string& name);

    const std::vector<SessionShot>& Shots() const { return shots_; }
    std::filesystem::path ScreensFolder() const { return ScreensFolder(folder_); }
    std::filesystem::path ContactSheetPath() const { return ContactSheetPath(folder_); }
    static std::filesystem::path ScreensFolder(const std::filesystem::path& folder)
    {
        return folder / "screens";
    }
    static std::filesystem::path ContactSheetPath(const std::filesystem::path& folder)
    {
        return folder / "contact_sheet.png";
    }

private:
    // Removes the pictures of an earlier run (and nothing else) and makes the screens folder; false with
    // the reason in runFailure_.
    bool PrepareFolder();
    // Counts the tree's nodes, prepares the folder, then pictures each node.
    void PictureNodes();
    void PictureFunction(const UserInterfaceFunction& function);
    // Opens the function's user interface in `host`; the reason in `shot` when it cannot.
    bool Open(ActiveXHost& host, int32_t functionId, SessionShot& shot);
    // Settles the window and writes it as `file` in the screens folder.
    void Picture(ActiveXHost& host, const std::string& file, SessionShot& shot);
    // Why `file` may not be written into the screens folder now: the folder was moved or replaced, or a
    // link stands under the name. Empty when it may.
    std::string Refused(const std::string& file) const;
    bool Close(ActiveXHost& host);

    FrameSession& session_;
    std::filesystem::path folder_;
    std::vector<SessionShot> shots_;
    // The screens folder, opened inside the session folder; every picture is written into it by name.
    FileReplace::Folder screens_;
    // Why the run stopped; a refused file ends it.
    std::string runFailure_;
    size_t due_ = 0;            // the nodes and functions to picture
    bool sheetFailed_ = false;  // the contact sheet could not be written
    int invokeCounter_ = 0;
};

}  // namespace frame
