#pragma once
// The files of one run, each in its role: the project, the log, the device memory, the document of
// set, the screenshot and the files the default session writes into its folder. A file serves one
// role only: a log opened over the project would empty it before it is read.
#include <string>
#include <vector>

#include "frame/app/session/SessionOptions.h"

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
// Names a file the run would write in --out under a name of its own that is a symbolic link: the run
// writes only into that folder. Empty when there is none. Nothing is created or opened.
std::string LinkInOut(const SessionOptions& options, bool display, const FrameTexts& texts);

}  // namespace RunFiles
}  // namespace frame
