#pragma once
// The files of one run, each in its role: the project, the log, the device memory, the document of
// set, the screenshot and the files the default session writes into its folder. A file serves one
// role only: a log opened over the project would empty it before it is read.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/app/session/SessionOptions.h"
#include "frame/host/FileReplace.h"

namespace frame {

class FrameTexts;

struct RunFile {
    std::string role;  // the role's text, with the option and the path
    std::string path;
    bool plainWrite = false;  // written whole by a plain open: refused when it is no regular file
    bool inOut = false;       // a name the run writes in --out: never a link
};

namespace RunFiles {

// The project file: --project, or the default session's project.xml; empty when there is none.
std::string ProjectPath(const SessionOptions& options);
// The picture open takes: --screenshot, or headless function<N>.png in --out (without it, in the
// working folder); empty when none is taken.
std::string ScreenshotPath(const SessionOptions& options, bool display);
// Every file of the run in the order of the roles.
std::vector<RunFile> Of(const SessionOptions& options, bool display, const FrameTexts& texts);
// Names the two roles of a file that serves two (the same file after links, or the same resolved
// path for a file yet to be made), or a file in the screenshots' folder of the default session. Empty when
// the files are distinct. Nothing is created or opened.
std::string Clash(const SessionOptions& options, bool display, const FrameTexts& texts);
// Names a file the run would write in --out under a name of its own that is a symbolic link, a file
// with more than one hard link or another user's file, or --out itself when it is a symbolic link or
// not the run's own folder (OwnFolder): the run writes only into that folder, and only files of its own.
// Empty when there is none. Nothing is created or opened.
std::string LinkInOut(const SessionOptions& options, bool display, const FrameTexts& texts);
// Whether a folder of `owner` is one the run writes into: this user's or the superuser's, who can change
// any folder anyway.
bool OwnFolder(uid_t owner);
// Whether the run writes any file into --out.
bool WritesInOut(const SessionOptions& options, bool display, const FrameTexts& texts);

}  // namespace RunFiles

// The --out folder, opened once: every file the run writes there is made inside it by name
// (FileReplace::Folder), so a link that appears under a name at any time is refused, not followed. A
// refusal names the file and what the run had written before it.
class OutFolder {
public:
    // False with the reason (a symbolic link, no folder) in `error`.
    bool Open(const std::string& path, const FrameTexts& texts, std::string& error);
    const FileReplace::Folder& Folder() const { return folder_; }
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    // Writes `bytes` whole as `name` (WholeFile); false with the reason and what was written before.
    bool Write(const std::string& name, const std::string& bytes, std::string& error);
    // Notes a file the run has written; Pictured one more picture in the folder `path`.
    void Wrote(const std::string& path);
    void Pictured(const std::string& path);
    // `error` with what the run had written before it, when it wrote anything.
    std::string Ended(const std::string& error) const;
    // Why `path` in the folder was refused (a link, a hard link, no regular file); empty for None and Failed.
    std::string Refused(const std::string& path, FileReplace::Refusal refusal) const;
    // Runs `beforeWrite` (tests make a link there, after the checks before the run).
    void Writing(const std::string& path) const
    {
        if (beforeWrite) beforeWrite(path);
    }
    std::function<void(const std::string& path)> beforeWrite;

private:
    const FrameTexts* texts_ = nullptr;
    FileReplace::Folder folder_;
    std::vector<std::string> written_;
    std::string picturesIn_;
    size_t pictures_ = 0;
};
}  // namespace frame
