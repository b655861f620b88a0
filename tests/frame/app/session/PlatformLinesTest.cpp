#include "frame/app/session/PlatformLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/frame/ProgramRun.h"
#include "tests/runtime/TempFolder.h"

// A run prints its own lines only: Qt's notes on the platform are dropped, every other line of Qt stays.
namespace platformlines {
namespace {

TEST(PlatformLines, OnlyTheKnownPlatformNotesAreDropped)
{
    struct Case {
        QtMsgType type;
        const char* message;
        bool dropped;
    };
    const Case cases[] = {
        {QtWarningMsg, "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", true},
        {QtWarningMsg, "This plugin does not support propagateSizeHints()", true},
        // A desktop without a browser cannot open the Help: the DTM's own box says so.
        {QtWarningMsg,
         "Unable to detect a launcher for 'file:///usr/lib/corvex/Documentation/CorvexDTM.html'", true},
        {QtWarningMsg, "Launch failed (xdg-open file:///usr/lib/corvex/Documentation/CorvexDTM.html)", true},
        {QtCriticalMsg, "Unable to detect a launcher for 'file:///x.html'", false},
        // The same words as another kind of message, or a real problem of the same source, stay.
        {QtCriticalMsg, "This plugin does not support propagateSizeHints()", false},
        {QtInfoMsg, "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
        {QtWarningMsg,
         "QStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of 0700", false},
        {QtWarningMsg, "This plugin does not support propagateSizeHints() on this window", false},
        {QtWarningMsg, "QPainter::begin: Paint device returned engine == 0, type: 2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame::PlatformLines::IsPlatformNoise(c.type, QString::fromUtf8(c.message)), c.dropped)
            << c.message;
}

// Runs that show user interfaces offscreen, without a runtime folder: standard error holds none but the
// program's own lines.
TEST(PlatformLines, ARunThatShowsWindowsPrintsItsOwnLinesOnly)
{
    const runtime::test::TempFolder folder("platform_lines");
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{"documentation", "--function", "40"}, std::vector<std::string>{"open"}}) {
        SCOPED_TRACE(line.front());
        const frametest::ProgramRun run = frametest::RunProgram(line, folder.Path(), {"XDG_RUNTIME_DIR"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(run.out.empty());
        std::istringstream lines(run.err);
        for (std::string text; std::getline(lines, text);) {
            EXPECT_TRUE(text.starts_with("corvex-frame: ") || text.starts_with("MESSAGE ")) << text;
        }
    }
}

}  // namespace
}  // namespace platformlines
