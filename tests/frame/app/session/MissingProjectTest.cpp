#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "platform/core/FakeServices.h"
#include "platform/core/IMessageBox.h"
#include "tests/frame/SetDocument.h"
#include "tests/runtime/TempFolder.h"

// A --project file that is not there: a verb that only reads the project says so and ends with status 1
// before anything is done; upload and set make the project and say that they made it.
namespace missingproject {
namespace {

namespace fs = std::filesystem;

class MissingProjectTest : public ::testing::Test {
protected:
    platform::FakeServices services;
    runtime::test::TempFolder folder{"missing_project"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(MissingProjectTest, AVerbThatReadsTheProjectNamesTheMissingFileAndOneThatMakesItSaysSo)
{
    const std::string document = (folder.Path() / "damping.xml").string();
    std::ofstream(document) << frametest::SetDocument("p33162_32_zeitkonstante/p33162_32_zeitkonstante",
                                                      "2.5[s]");
    const fs::path outFolder = folder.Path() / "out";
    struct Case {
        const char* verb;
        bool emptyProjectYes;  // --answers empty-project=yes
        int status;
        std::string said;  // on standard error for status 1, else on standard output
        bool made;         // the project exists after the run
    };
    const std::string readsNone = " reads a project and makes none, so nothing was done";
    const Case cases[] = {
        {"parameters", false, 1, "parameters" + readsNone, false},
        {"documentation", false, 1, "documentation" + readsNone, false},
        {"open", false, 1, "open without a display" + readsNone, false},
        {"download", false, 1, "empty-project was not answered", false},
        {"upload", false, 0, "; the new project ", true},
        {"set", false, 0, "set " + document + ": the file's values were given; the new project ", true},
        {"download", true, 0, "; the new project ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + (c.emptyProjectYes ? " answered" : ""));
        const fs::path project = folder.Path() / (std::string(c.verb) + "_new.xml");
        fs::remove(project);
        frame::SessionOptions o;
        o.verb = c.verb;
        o.project = project.string();
        if (o.verb == "set") o.verbFile = document;
        if (o.verb == "open") o.out = outFolder.string();
        if (c.emptyProjectYes) o.answers = {{"empty-project", platform::vbYes}};
        out.str("");
        err.str("");
        frame::FrameSession session(o, out, err);
        EXPECT_EQ(session.Run(), c.status) << err.str();
        EXPECT_EQ(fs::exists(project), c.made);
        if (c.status == 0) {
            EXPECT_NE(out.str().find(c.said + project.string() + " was made"), std::string::npos)
                << out.str();
            continue;
        }
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        if (c.verb == std::string("download")) continue;
        // Named in one line before anything else was done: no DTM, no folder, no picture.
        EXPECT_EQ(err.str().rfind("corvex-frame: The project " + project.string() + " does not exist: ", 0),
                  0u);
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
        EXPECT_EQ(session.Dtm(), nullptr);
        EXPECT_FALSE(fs::exists(outFolder));
    }
}

// A file that is there but holds no project, or a folder, is named by every verb that reads it.
TEST_F(MissingProjectTest, AnEmptyFileOrAFolderIsNoProject)
{
    const fs::path empty = folder.Path() / "empty.xml";
    std::ofstream{empty};
    const fs::path sub = folder.Path() / "sub";
    fs::create_directory(sub);
    for (const fs::path& project : {empty, sub})
        for (const char* verb : {"parameters", "upload", "download"}) {
            SCOPED_TRACE(project.string() + " " + verb);
            frame::SessionOptions o;
            o.verb = verb;
            o.project = project.string();
            out.str("");
            err.str("");
            EXPECT_EQ(frame::FrameSession(o, out, err).Run(), 1);
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(err.str().rfind("corvex-frame: project: ", 0), 0u) << err.str();
            EXPECT_NE(err.str().find(project.string()), std::string::npos) << err.str();
        }
    EXPECT_EQ(fs::file_size(empty), 0u);
}

}  // namespace
}  // namespace missingproject
