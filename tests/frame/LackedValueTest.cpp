// A value the data set lacks stays marked until it is given one: a page Read that obtains nothing for
// it leaves it asked for by the next download, and an upload leaves what it did not read marked, so
// that an upload and a download leave the device as it was.
#include <gtest/gtest.h>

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

constexpr const char* kTrim = "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
constexpr const char* kPreambles = "CC059";

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Lacked(FrameSession& session, const std::string& name)
{
    const auto* e = dynamic_cast<const tolvane::clsDataElement*>(
        session.Dtm()->DTMContext()->Parameters().Find(name).get());
    return e && e->FellBackOnLoad();
}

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
        const std::filesystem::path path = folder_.Path() / "lacking.xml";
        frame::ProjectInstance project;
        std::string error;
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
            SessionOptions o = Options("open", project);
            o.simFaults = c.faults;
            FrameSession session(o, out, err);
            ASSERT_TRUE(session.Open()) << err.str();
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
        const std::string saved = FileText(project);
        FrameSession download(Options("download", project), out, err);
        ASSERT_TRUE(download.Open()) << err.str();
        EXPECT_EQ(download.RunVerb(), c.held) << err.str();
        EXPECT_EQ(Refused(download).contains(kTrim), !c.held);
        if (!c.held) {
            EXPECT_TRUE(download.Log()->Lines().empty()) << "refused before the device is asked";
        }
        EXPECT_TRUE(download.Close());
        if (!c.held) {
            EXPECT_EQ(FileText(project), saved);
        }
    }
}

// A device that answers with 8 preambles: an upload into a new project reads no preambles, so it
// leaves them marked, as an upload into a project that lacks them does; the next download asks
// for them instead of writing the initial 5, and the device stays as it was.
TEST_F(LackedValueTest, AnUploadLeavesWhatItDidNotReadMarked)
{
    const std::filesystem::path memory = folder_.Path() / "device.xml";
    {
        SessionOptions o = Options("upload", folder_.Path() / "first.xml");
        o.simState = memory.string();
        ASSERT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
    }
    std::string device = FileText(memory);
    const size_t at = device.find("responsePreambles=\"5\"");
    ASSERT_NE(at, std::string::npos) << device;
    device.replace(at, 21, "responsePreambles=\"8\"");
    std::ofstream(memory, std::ios::binary | std::ios::trunc) << device;

    const std::filesystem::path existing = folder_.Path() / "existing.xml";
    {
        frame::ProjectInstance project;
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Load((folder_.Path() / "first.xml").string(), project, error));
        project.bag.Remove(kPreambles);
        ASSERT_TRUE(frame::ProjectStorage::Save(project, existing.string(), error)) << error;
    }
    for (const std::filesystem::path& project : {folder_.Path() / "new.xml", existing}) {
        SCOPED_TRACE(project.filename().string());
        SessionOptions up = Options("upload", project);
        up.simState = memory.string();
        ASSERT_EQ(FrameSession(up, out, err).Run(), 0) << err.str();
        EXPECT_EQ(frametest::StoredFlags(project.string(), kPreambles) & tolvane::StatusBits::Needed,
                  tolvane::StatusBits::Needed);
        EXPECT_EQ(frametest::StoredFlags(project.string(), kTrim) & tolvane::StatusBits::Needed, 0) << "read";

        SessionOptions o = Options("download", project);
        o.simState = memory.string();
        FrameSession download(o, out, err);
        ASSERT_TRUE(download.Open()) << err.str();
        EXPECT_FALSE(download.RunVerb());
        EXPECT_TRUE(Refused(download).contains(kPreambles));
        EXPECT_TRUE(download.Log()->Lines().empty()) << "refused before the device is asked";
        EXPECT_TRUE(download.Close());
        EXPECT_EQ(FileText(memory), device) << "the device is as it was";
    }
}

// `parameters` exports a value the project lacks as "invalid"; a `set` gives what its document states as
// given, the initial value too, and a document that states the value as exported keeps the mark.
TEST_F(LackedValueTest, ASetGivesWhatItsDocumentStatesAndKeepsWhatItMarksAsLacked)
{
    std::string exported;
    {
        std::ostringstream printed;
        FrameSession session(Options("parameters", LackingTheTrimPoint()), printed, err);
        ASSERT_EQ(session.Run(), 0) << err.str();
        exported = printed.str();
    }
    const size_t at = exported.find(std::string("name=\"") + kTrim + "\"");
    ASSERT_NE(at, std::string::npos) << exported;
    const std::string variable = exported.substr(at, exported.find("</DtmVariable>", at) - at);
    EXPECT_NE(variable.find("statusFlag=\"invalid\""), std::string::npos) << variable;
    EXPECT_NE(variable.find("string=\"4[mA]\""), std::string::npos) << variable;

    struct Case {
        const char* what;
        const char* status;
        const char* text;
        bool lacked;
    };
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
        const bool held = stored.bag.Contains(kTrim) && (frametest::StoredFlags(project.string(), kTrim) &
                                                         tolvane::StatusBits::Needed) == 0;
        EXPECT_EQ(held, !c.lacked);
    }
}

}  // namespace
