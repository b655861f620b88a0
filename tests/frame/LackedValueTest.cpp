// A value the data set lacks stays marked until it is given one: a page Read that obtains nothing for
// it leaves it out of the next download, and an upload leaves what it did not read marked, so that an
// upload and a download leave the device as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

// This one string finds the trim point in three places: the project's bag, the DTM's parameters
// and the flags stored in a project file.
constexpr const char* kTrim = "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
constexpr const char* kPreambles = "CC059";
// Start of the log line that writes the trim point. 5C 05, high byte first, is 23557 and 21
// hexadecimal is 33, the number and sub of the object in the device memory further down. What
// follows on the line is left off, so that a write matches whatever value it carries.
constexpr const char* kTrimWrite = "TX 128 5C 05 21 C1 04";

// Binary mode keeps the bytes as stored, which the comparison of a project before and after a
// download needs. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// False has two meanings: the value is held, or no data element of that name was found, because
// the cast of a null pointer gives null. A test that expects false should therefore have seen true
// for the same name before.
bool Lacked(FrameSession& session, const std::string& name)
{
    const auto* e = dynamic_cast<const tolvane::clsDataElement*>(
        session.Dtm()->DTMContext()->Parameters().Find(name).get());
    return e && e->FellBackOnLoad();
}

bool Wrote(FrameSession& session, const std::string& start)
{
    // rfind with position 0 can match at the start of the line alone, so a line that merely
    // contains the text further on does not count.
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Names the elements that the session's last transfer reports as failed. A value left out because
// the project lacks it must not appear here: leaving it out is no failure.
std::set<std::string> Refused(FrameSession& session)
{
    std::set<std::string> named;
    for (const auto& failure : session.Dtm()->LastTransferFailures()) named.insert(failure.element);
    return named;
}

class LackedValueTest : public frametest::UploadedProjectTest {
protected:
    SessionOptions Options(const std::string& verb, const std::filesystem::path& project) const
    {
        SessionOptions o;
        o.verb = verb;
        o.project = project.string();
        o.userLevel = 2;
        return o;
    }

    // The uploaded project without the trim point's value.
    std::filesystem::path LackingTheTrimPoint()
    {
        // The path is the same on every call, so a new call overwrites what an earlier case saved
        // there and the next case starts from a lacking project again.
        const std::filesystem::path path = folder_.Path() / "lacking.xml";
        frame::ProjectInstance project;
        std::string error;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a path.
        EXPECT_TRUE(
            frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), project, error));
        project.bag.Remove(kTrim);
        EXPECT_TRUE(frame::ProjectStorage::Save(project, path.string(), error)) << error;
        return path;
    }

    platform::FakeServices fakes;
    runtime::test::TempFolder folder_{"lacked_value"};
    std::ostringstream out;
    std::ostringstream err;
};

// Read of the trim page (Node198) on a project that lacks the trim point, then Save and a download:
// only an answer decoded for the trim point makes it held.
TEST_F(LackedValueTest, APageReadThatObtainsNoValueKeepsTheMark)
{
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        bool held;
    };
    // The first three cases fault the read and must keep the mark. The last has no fault and must
    // clear it, which shows that the Read button does reach the trim point.
    const Case cases[] = {
        {"busy after every repeat", {"busy:128:*"}, false},
        {"not implemented (64)", {"error:128:*:64"}, false},
        {"access restricted (16)", {"error:128:*:16"}, false},
        {"the device answers", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path project = LackingTheTrimPoint();
        {
            // The session has a scope of its own, so that it is closed and destroyed before the
            // saved file is read and a second session opens it.
            SessionOptions o = Options("open", project);
            o.simFaults = c.faults;
            FrameSession session(o, out, err);
            ASSERT_TRUE(session.Open()) << err.str();
            // Without this the cases that expect the mark to stay could not tell a kept mark from
            // one set later, and the last case could pass with nothing to clear.
            ASSERT_TRUE(Lacked(session, kTrim));
            frame::FrameWindow window;
            ASSERT_TRUE(session.OpenUserInterface(window, 10)) << err.str();
            ASSERT_TRUE(session.SelectNode(window.Host(), "Node198")) << err.str();
            ASSERT_TRUE(frametest::PressToolbarButton(session, window.Host(), frametest::kReadButton));
            EXPECT_EQ(Lacked(session, kTrim), !c.held);
            ASSERT_TRUE(session.SaveProject(project.string())) << err.str();
            EXPECT_TRUE(session.CloseUserInterface(window));
            EXPECT_TRUE(session.Close());
        }
        EXPECT_EQ(frametest::StoredFlags(project.string(), kTrim) & tolvane::StatusBits::Needed,
                  c.held ? 0 : tolvane::StatusBits::Needed);
        // Taken after the save and before the download. In the lacking cases the download must
        // leave the project file byte for byte like this.
        const std::string saved = FileText(project);
        FrameSession download(Options("download", project), out, err);
        ASSERT_TRUE(download.Open()) << err.str();
        EXPECT_TRUE(download.RunVerb()) << err.str();
        EXPECT_TRUE(Refused(download).empty());
        EXPECT_EQ(Wrote(download, kTrimWrite), c.held) << "a lacked trim point is left out";
        EXPECT_TRUE(download.Close());
        if (!c.held) {
            EXPECT_EQ(FileText(project), saved);
        }
    }
}

// The program's runs as a person types them, one after the other on one device memory whose response
// preambles are 8 and whose trim point is 3.98 mA: a download writes what the project holds, leaves out
// what it lacks, and the device keeps its own values there.
TEST_F(LackedValueTest, ADownloadWritesWhatTheProjectHoldsAndTheDeviceKeepsItsOwnForTheRest)
{
    const std::filesystem::path memory = folder_.Path() / "device.xml";
    const std::filesystem::path log = folder_.Path() / "transactions.log";
    // Runs the program once on the shared device memory and log and returns its exit status. The
    // error stream is emptied first, so that err holds the messages of the latest run alone.
    const auto run = [&](std::vector<std::string> args) {
        for (const std::string& option :
             {std::string("--sim-state"), memory.string(), std::string("--log"), log.string()})
            args.push_back(option);
        SessionOptions o;
        std::string error;
        EXPECT_TRUE(frame::ParseCommandLine(args, o, error)) << error;
        err.str("");
        return FrameSession(o, out, err).Run();
    };
    const auto uploaded = [&](const std::string& name) {
        const std::filesystem::path project = folder_.Path() / name;
        EXPECT_EQ(run({"--project", project.string(), "upload"}), 0) << err.str();
        return project;
    };
    // This upload is made for its side effect: it leaves the device memory file that is edited
    // next. Its project is not used.
    uploaded("first.xml");
    std::string device = FileText(memory);
    const size_t at = device.find("responsePreambles=\"5\"");
    ASSERT_NE(at, std::string::npos) << device;
    // The length replaced is 21: 17 characters of name, the equals sign and the quoted digit of 3.
    // The new text is as long, so nothing else in the file moves.
    device.replace(at, 21, "responsePreambles=\"8\"");
    // The temporary stream is flushed and closed at the end of this statement, before the next run
    // opens the memory.
    std::ofstream(memory, std::ios::binary | std::ios::trunc) << device;
    ASSERT_NE(device.find("<Object number=\"23557\" sub=\"33\" data=\"A96A823B\""), std::string::npos)
        << "the device's trim point is 3.98 mA";

    const std::filesystem::path lacking = uploaded("lacking.xml");
    {
        frame::ProjectInstance project;
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Load(lacking.string(), project, error)) << error;
        project.bag.Remove(kTrim);
        ASSERT_TRUE(frame::ProjectStorage::Save(project, lacking.string(), error)) << error;
    }
    // The upload inside the table runs while the table is built, so both projects are taken from
    // the edited device before the loop downloads anything.
    const struct {
        const char* what;
        std::filesystem::path project;
        int status;
        std::vector<std::string> said;  // parts of the standard error, in order
        bool writes;
        std::vector<std::string> lacked;  // left out, and still marked in the project
    } cases[] = {
        {"uploaded, then downloaded as it is",
         uploaded("uploaded.xml"),
         0,
         {"MESSAGE Corvex: The project lacks one value that the download writes: it was left out, and the "
          "device keeps its own value.\\nNumber of preambles in the device responses: left out, the device "
          "keeps its own value "
          "[OK]"},
         true,
         {kPreambles}},
        {"lacking the trim point as well",
         lacking,
         0,
         {"The project lacks 2 values that the download writes: they were left out, and the device keeps "
          "its own values.",
          "Number of preambles in the device responses: left out, the device keeps its own value",
          "Customer calibration point at 4 mA (" + std::string(kTrim) +
              "): left out, the device keeps its own value"},
         true,
         {kPreambles, kTrim}},
        {"a project that does not exist",
         folder_.Path() / "missing.xml",
         1,
         {"corvex-frame: The download was not started, nothing was written to the device: The project " +
          (folder_.Path() / "missing.xml").string() +
          " does not exist: every value would be the DTM's initial value"},
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run({"--project", c.project.string(), "download"}), c.status) << err.str();
        // The search for a part starts where the one before it was found, which checks their
        // order. Once a part is missing, from is npos and the later parts fail too.
        size_t from = 0;
        for (const std::string& part : c.said) {
            from = err.str().find(part, from);
            EXPECT_NE(from, std::string::npos) << part << "\n" << err.str();
        }
        // The case of the missing project expects no "TX 128 " although the downloads before it
        // sent some to the same path, so the log has to hold the latest run alone.
        const std::string written = FileText(log);
        // For the missing project the list is empty and this is true, so the check below also
        // needs c.writes: false && true expects no write.
        const bool trimHeld = std::find(c.lacked.begin(), c.lacked.end(), kTrim) == c.lacked.end();
        EXPECT_EQ(written.find(kTrimWrite) != std::string::npos, c.writes && trimHeld)
            << "the trim point is written where the project holds it";
        EXPECT_EQ(written.find("TX 59 "), std::string::npos) << "no preambles are written";
        EXPECT_EQ(written.find("TX 128 ") != std::string::npos, c.writes);
        const std::string kept = FileText(memory);
        EXPECT_NE(kept.find("responsePreambles=\"8\""), std::string::npos) << kept;
        EXPECT_NE(kept.find("<Object number=\"23557\" sub=\"33\" data=\"A96A823B\""), std::string::npos);
        for (const std::string& name : c.lacked)
            EXPECT_EQ(frametest::StoredFlags(c.project.string(), name) & tolvane::StatusBits::Needed,
                      tolvane::StatusBits::Needed)
                << name;
    }
}

// `parameters` exports a value the project lacks as "invalid"; a `set` gives what its document states as
// given, the initial value too, and a document that states the value as exported keeps the mark.
TEST_F(LackedValueTest, ASetGivesWhatItsDocumentStatesAndKeepsWhatItMarksAsLacked)
{
    std::string exported;
    {
        // A stream of its own catches the exported document, apart from what other sessions print
        // to out.
        std::ostringstream printed;
        FrameSession session(Options("parameters", LackingTheTrimPoint()), printed, err);
        ASSERT_EQ(session.Run(), 0) << err.str();
        exported = printed.str();
    }
    const size_t at = exported.find(std::string("name=\"") + kTrim + "\"");
    ASSERT_NE(at, std::string::npos) << exported;
    // Cut from the name to the end of its element, so that the two checks below cannot be met by
    // the status or text of another variable.
    const std::string variable = exported.substr(at, exported.find("</DtmVariable>", at) - at);
    EXPECT_NE(variable.find("statusFlag=\"invalid\""), std::string::npos) << variable;
    EXPECT_NE(variable.find("string=\"4[mA]\""), std::string::npos) << variable;

    struct Case {
        const char* what;
        const char* status;
        const char* text;
        bool lacked;
    };
    // The mark stays only when both agree with the export: status "invalid" and the text "4[mA]".
    // The last case is also "invalid", but 3.98 differs from the exported 4, so it counts as
    // given.
    const Case cases[] = {
        {"as exported", " statusFlag=\"invalid\"", "4[mA]", true},
        {"the initial value stated as valid", " statusFlag=\"ok\"", "4[mA]", false},
        {"the initial value without a status", "", "4[mA]", false},
        {"another value", " statusFlag=\"invalid\"", "3.98[mA]", false},
    };
    const std::filesystem::path document = folder_.Path() / "trim.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(document, std::ios::trunc) << "<FDT><DtmVariables><DtmVariable name=\"" << kTrim << "\""
                                                 << c.status << "><fdt:Value><fdt:Display string=\"" << c.text
                                                 << "\"/></fdt:Value></DtmVariable></DtmVariables></FDT>";
        const std::filesystem::path project = LackingTheTrimPoint();
        SessionOptions o = Options("set", project);
        o.userLevel = 4;
        o.verbFile = document.string();
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        frame::ProjectInstance stored;
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Load(project.string(), stored, error)) << error;
        // Held needs both: an entry in the bag and a clear Needed bit. A value that is absent and
        // one stored with the bit set both count as lacked. The inner parentheses matter, as ==
        // binds tighter than &.
        const bool held = stored.bag.Contains(kTrim) && (frametest::StoredFlags(project.string(), kTrim) &
                                                         tolvane::StatusBits::Needed) == 0;
        EXPECT_EQ(held, !c.lacked);
    }
}

}  // namespace
