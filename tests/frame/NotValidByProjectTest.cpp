// A value the project alone marks as not in the device (its ".Flags" without the validity bit), on its
// own line or on every line of its object: the export states it "invalid", a download leaves its object
// out and names it, and a page's Write does not send it either, until `set` or a page gives it a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/TextBox.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/SetDocument.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pages/common/DevicePage.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

// The start of the write request of the object whose header `project` stores for `object`.
std::string WriteOf(const platform::PropertyBag& project, const std::string& object)
{
    const std::string header = platform::CStr(project.ReadProperty(object + "header"));
    if (header.size() < 6) return "?";
    return "TX 128 " + header.substr(0, 2) + " " + header.substr(2, 2) + " " + header.substr(4, 2) + " C1";
}

bool Logged(FrameSession& session, const std::string& start)
{
    for (const std::string& line : session.Log()->Lines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

class NotValidByProjectTest : public frametest::UploadedProjectTest {
protected:
    platform::FakeServices fakes;
    runtime::test::TempFolder folder_{"not_valid_by_project"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(NotValidByProjectTest, ExportDownloadAndPageWriteAgree)
{
    struct Value {
        const char* object;
        const char* member;
        const char* label;
        const char* node;   // a page that shows it, for its Write; none: not tried
        const char* given;  // another value `set` gives it
        const char* typed;  // the value typed on the page
    };
    const Value values[] = {
        {"p33137_32_polaritaet/", "p33137_32_polaritaet", "Flow direction", nullptr, "1", nullptr},
        {"p33162_32_zeitkonstante/", "p33162_32_zeitkonstante", "Time constant", "Node22", "2.5[s]", "2.5"},
        {"p23557_32_customer_calibration_point_1/", "p23557_32_customer_calibration_point_1", "4 mA trim",
         "Node198", "4.01[mA]", "4.01"},
    };
    for (const Value& v : values) {
        enum class Marked { Line, Object, Every };
        for (const Marked marked : {Marked::Line, Marked::Object, Marked::Every}) {
            SCOPED_TRACE(std::string(v.label) + (marked == Marked::Every    ? ", every line of its object"
                                                 : marked == Marked::Object ? ", its object's line"
                                                                            : ", its line"));
            const std::string name = std::string(v.object) + v.member;
            const std::filesystem::path project = folder_.Path() / "project.xml";
            frame::ProjectInstance stored;
            std::string error;
            ASSERT_TRUE(
                frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), stored, error));
            std::vector<std::string> lines{name};
            if (marked == Marked::Object) lines = {v.object};
            if (marked == Marked::Every) lines = {v.object, std::string(v.object) + "header", name};
            for (const std::string& line : lines)
                stored.bag.WriteProperty(line + ".Flags", platform::Variant(0));
            ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;
            const std::string write = WriteOf(stored.bag, v.object);

            SessionOptions o;
            o.project = project.string();
            o.verb = "parameters";
            std::ostringstream exported;
            ASSERT_EQ(FrameSession(o, exported, err).Run(), 0) << err.str();
            const size_t at = exported.str().find("name=\"" + name + "\"");
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(exported.str().substr(at, 200).find("statusFlag=\"invalid\""), std::string::npos);

            o.verb = "download";
            err.str("");
            {
                FrameSession download(o, out, err);
                ASSERT_TRUE(download.Open()) << err.str();
                // The load names it as the download does.
                EXPECT_NE(err.str().find(std::string(v.label)), std::string::npos) << err.str();
                EXPECT_NE(err.str().find("marked by the project as not present in the device"),
                          std::string::npos)
                    << err.str();
                EXPECT_FALSE(download.RunVerb());
                // Named by its label, with its tag where other values share the label.
                const std::string why = ": left out, the project marks it as not present in the device";
                const std::string said = std::string(v.label) + why;
                const std::string tagged = std::string(v.label) + " (" + name + ")" + why;
                bool named = false;
                std::string reasons;
                for (const auto& failure : download.Dtm()->LastTransferFailures()) {
                    named = named || failure.reason == said || failure.reason == tagged;
                    reasons += failure.reason + "\n";
                }
                EXPECT_TRUE(named) << said << "\n" << reasons;
                EXPECT_FALSE(Logged(download, write)) << write;
                EXPECT_TRUE(download.Close());
            }

            // A value `set` gives is the person's: its object is written with it.
            {
                const std::filesystem::path document = folder_.Path() / "set.xml";
                std::ofstream(document, std::ios::binary) << frametest::SetDocument(name, v.given);
                ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;
                SessionOptions s = o;
                s.verb = "set";
                s.verbFile = document.string();
                FrameSession set(s, out, err);
                ASSERT_TRUE(set.Open()) << err.str();
                EXPECT_TRUE(set.RunVerb()) << err.str();
                EXPECT_TRUE(set.Close());
            }
            {
                FrameSession download(o, out, err);
                ASSERT_TRUE(download.Open()) << err.str();
                download.RunVerb();
                for (const auto& failure : download.Dtm()->LastTransferFailures())
                    EXPECT_EQ(failure.reason.find(v.label), std::string::npos) << failure.reason;
                EXPECT_TRUE(Logged(download, write)) << write;
                EXPECT_TRUE(download.Close());
            }
            ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;

            if (!v.node) continue;
            o.verb = "open";
            FrameSession session(o, out, err);
            // As on a display: the window is shown and takes the focus, the boxes go to the test's.
            session.UseDisplay(true);
            ASSERT_TRUE(session.Open()) << err.str();
            frame::SessionWindows windows(session);
            ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
            frame::FrameWindow& window = *windows.Main();
            ASSERT_TRUE(session.SelectNode(window.Host(), v.node)) << err.str();
            // Looking changes nothing: nothing to save, and a save keeps every flags line as stated.
            EXPECT_FALSE(session.ProjectWouldChange());
            {
                const std::filesystem::path copy = folder_.Path() / "saved.xml";
                ASSERT_TRUE(session.SaveProject(copy.string())) << err.str();
                frame::ProjectInstance saved;
                ASSERT_TRUE(frame::ProjectStorage::Load(copy.string(), saved, error)) << error;
                for (const std::string& line : lines)
                    EXPECT_TRUE(saved.bag.SameEntry(line + ".Flags", stored.bag)) << line;
            }
            // The page's Write leaves it out and says so.
            const size_t boxes = fakes.messageBox->calls.size();
            EXPECT_TRUE(frametest::PressToolbarButton(session, window.Host(), frametest::kWriteButton));
            EXPECT_FALSE(Logged(session, write)) << write;
            std::string told;
            for (size_t i = boxes; i < fakes.messageBox->calls.size(); ++i)
                told += fakes.messageBox->calls[i].prompt;
            EXPECT_NE(told.find("marks it as not present in the device"), std::string::npos) << told;
            EXPECT_NE(told.find(v.label), std::string::npos) << told;

            // The row is there as the person sees it, with its mark, and takes what is typed into it:
            // the mark ends, the export states it "ok" and the page's Write sends it.
            std::optional<tolvane::ProjectHelpers::PageRow> row;
            for (const auto& control : frametest::DisplayedControls(window.Host()))
                if (const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control))
                    for (const auto& r :
                         tolvane::ProjectHelpers::PageRows(page->Controls(), page->Site(), false))
                        if (r.element && r.element->Name == name) row = r;
            ASSERT_TRUE(row.has_value());
            EXPECT_TRUE(row->parameter->Visible());
            EXPECT_TRUE(row->parameter->Enabled());
            EXPECT_FALSE(row->parameter->Locked());
            EXPECT_EQ(row->parameter->StatusIconToolTip().rfind("Marked by the project as not present", 0),
                      0u)
                << row->parameter->StatusIconToolTip();
            row->parameter->StartEdit.Raise();
            row->parameter->txtValue()->SetText(v.typed);
            row->parameter->EndEdit.Raise(true);
            EXPECT_EQ(row->parameter->txtValue()->Text(), v.typed);
            EXPECT_EQ(platform::CStr(row->element->TransientValue), v.typed);
            EXPECT_FALSE(row->element->NotValidWithObject(session.Dtm()->DTMContext()->Parameters()));
            EXPECT_TRUE(frametest::PressToolbarButton(session, window.Host(), frametest::kWriteButton));
            EXPECT_TRUE(Logged(session, write)) << write;
            EXPECT_TRUE(session.CloseUserInterface(window));
            EXPECT_TRUE(session.Close());
        }
    }
}

}  // namespace
