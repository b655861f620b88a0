/*
 * Runs whole download sessions against a simulated device and checks how scripted answers are
 * matched to the questions a run asks. A table holds each case's setup and expected outcome, and
 * one loop turns each row into session options, runs a fresh session and compares the exit status,
 * the error output and the transaction log. The log matters because it shows whether object writes
 * went out, which the exit status alone would not prove. The cases share one temporary folder, so
 * the loop resets both project paths before each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/host/TransactionLog.h"
#include "platform/core/FakeServices.h"
#include "platform/core/IMessageBox.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"

// Whole runs of the program with their answers: a script's answer reaches only the question it names,
// so a question that comes or goes between runs never takes an answer written for another.
namespace {

using frame::FrameSession;
using frame::SessionOptions;

// The objects written (OBX writes) on the wire.
size_t Writes(const FrameSession& session)
{
    size_t writes = 0;
    for (const std::string& line : session.Log()->Lines()) {
        // Seven is the length of "TX 128 ", so the stream holds just the bytes sent. A line with
        // another start gives an empty stream, whose first extraction fails, so it is not counted.
        std::istringstream fields(line.rfind("TX 128 ", 0) == 0 ? line.substr(7) : "");
        unsigned hi = 0, lo = 0, sub = 0, op = 0;
        // The fourth byte tells a write from other requests: "TX 128 36 B4 21 C0 00" parses with
        // op 0xC0 and is left out. A line with fewer than four hex fields fails the extraction and
        // is left out too.
        if (fields >> std::hex >> hi >> lo >> sub >> op && op == 0xC1) ++writes;
    }
    return writes;
}

TEST(ConsoleAnswers, AnAnswerReachesOnlyTheQuestionItNames)
{
    platform::FakeServices services;
    const auto& uploaded = frametest::UploadedProject::Get();
    // Stops the test here, since each case starts by copying this file.
    ASSERT_FALSE(uploaded.path.empty()) << uploaded.errors;
    const runtime::test::TempFolder folder("console_answers");
    const std::string project = (folder.Path() / "project.xml").string();
    const std::string typo = (folder.Path() / "typo.xml").string();
    struct Case {
        const char* what;
        std::string project;
        const char* orderCode;
        const char* revision;
        std::map<std::string, int> answers;
        int status;
        bool writes;
        const char* asked;  // the question's part of its MESSAGE line
        const char* said;   // a line on the error output, or nullptr: no line names an answer
    };
    // Each question gets three rows: no answer, an answer meant for another question, and its own
    // answer. The first two must end alike, with the default taken and nothing written. The
    // refusing default is No for hardware-mismatch and empty-project but Yes for newer-firmware,
    // so the answer that lets the download go on differs by question.
    const Case cases[] = {
        {"hardware that does not fit, no answer",
         project,
         "TX52011200",
         "",
         {},
         1,
         false,
         "[hardware-mismatch: Yes/No] -> No",
         "hardware-mismatch was not answered: it took No"},
        {"hardware that does not fit, an answer for another question",
         project,
         "TX52011200",
         "",
         {{"write-lacked", platform::vbYes}},
         1,
         false,
         "[hardware-mismatch: Yes/No] -> No",
         "no question came for these answers of --answers, so they were not used: write-lacked=yes"},
        {"hardware that does not fit, its Yes",
         project,
         "TX52011200",
         "",
         {{"hardware-mismatch", platform::vbYes}},
         0,
         true,
         "[hardware-mismatch: Yes/No] -> Yes",
         nullptr},
        {"newer firmware, no answer",
         project,
         "",
         "9.9",
         {},
         1,
         false,
         "[newer-firmware: Yes/No] -> Yes",
         "newer-firmware was not answered: it took Yes"},
        {"newer firmware, an answer for another question",
         project,
         "",
         "9.9",
         {{"hardware-mismatch", platform::vbNo}},
         1,
         false,
         "[newer-firmware: Yes/No] -> Yes",
         "not used: hardware-mismatch=no"},
        {"newer firmware, its No",
         project,
         "",
         "9.9",
         {{"newer-firmware", platform::vbNo}},
         0,
         true,
         "[newer-firmware: Yes/No] -> No",
         nullptr},
        {"a misspelt project, no answer",
         typo,
         "",
         "",
         {},
         1,
         false,
         "[empty-project: Yes/No] -> No",
         "empty-project was not answered: it took No"},
        {"a misspelt project, an answer for another question",
         typo,
         "",
         "",
         {{"hardware-mismatch", platform::vbYes}},
         1,
         false,
         "[empty-project: Yes/No] -> No",
         "not used: hardware-mismatch=yes"},
        {"a misspelt project, its Yes",
         typo,
         "",
         "",
         {{"empty-project", platform::vbYes}},
         0,
         true,
         "[empty-project: Yes/No] -> Yes",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::copy_file(uploaded.path, project, std::filesystem::copy_options::overwrite_existing);
        // The last case leaves a file at this path, and the existence check below must reflect
        // this run alone. Removing a file that is absent is no error.
        std::filesystem::remove(typo);
        SessionOptions o;
        o.verb = "download";
        o.project = c.project;
        o.simOrderCode = c.orderCode;
        o.simRevision = c.revision;
        o.answers = c.answers;
        std::ostringstream out, err;
        // Kept as a named object because its log is read after the run ends.
        FrameSession session(o, out, err);
        EXPECT_EQ(session.Run(), c.status) << err.str();
        EXPECT_EQ(Writes(session) > 0, c.writes) << err.str();
        EXPECT_NE(err.str().find(c.asked), std::string::npos) << err.str();
        if (c.said) {
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        } else {
            EXPECT_EQ(err.str().find("--answers"), std::string::npos) << err.str();
        }
        // A download refused for want of an answer makes no project file either.
        if (c.project == typo) {
            // The expected write flag doubles as the expected existence: the two refused runs
            // leave no file, the one answered Yes creates it.
            EXPECT_EQ(std::filesystem::exists(typo), c.writes);
        }
    }
}

}  // namespace
