// A headless open shows no window and asks no question: what it says of the simulated device's memory names
// neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "tests/runtime/TempFolder.h"

namespace headlessopenwords {
namespace {

namespace fs = std::filesystem;

// Each case runs the program as its own process and compares all it prints, so a line too many
// fails as surely as a missing one.
TEST(HeadlessOpenWordsTest, AHeadlessOpenSpeaksOfTheRunNotOfAWindow)
{
    const runtime::test::TempFolder folder("headless_open_words");
    // Must come first: the cases below open the p.xml this run leaves in the folder, and the third
    // relies on kept.mem existing already.
    const frametest::ProgramRun upload =
        frametest::RunProgram({"--project", "p.xml", "--sim-state", "kept.mem", "upload"}, folder.Path());
    ASSERT_EQ(upload.status, 0) << upload.err;
    struct Case {
        const char* what;
        const char* function;
        const char* memory;  // --sim-state, none without
        std::string said;    // after the screenshot's line
    };
    const std::vector<Case> cases = {
        {"the main window, a new memory file", "10", "new.mem",
         "The device memory new.mem was made: it keeps the simulated device as the run left it\n"},
        {"the measured values, a new memory file", "41", "new.mem",
         "The device memory new.mem was made: it keeps the simulated device as the run left it\n"},
        {"the measured values, a memory file that exists", "41", "kept.mem", ""},
        {"the measured values, no memory file", "41", nullptr,
         "The simulated device is a new one in each run without --sim-state FILE: the run met a new one, and "
         "nothing it wrote there is kept\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect new.mem to be made, so the file left by the first has to go before the
        // second. Removing a file that is not there does no harm.
        fs::remove(folder.Path() / "new.mem");
        std::vector<std::string> args = {"--project", "p.xml", "open", "--function", c.function};
        args.insert(args.end(), {"--screenshot", "shot.png"});
        // A null memory leaves the option out altogether, which is what brings the message about a
        // new device in each run.
        if (c.memory) args.insert(args.end(), {"--sim-state", c.memory});
        const frametest::ProgramRun run = frametest::RunProgram(args, folder.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        // For kept.mem the expected text is the screenshot line alone, as said is empty.
        EXPECT_EQ(run.out, "screenshot: shot.png\n" + c.said);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace headlessopenwords
