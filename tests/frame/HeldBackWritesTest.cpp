// A value the project holds that fails its check goes to the device by no door: the download refuses
// it, and a page's Write holds it back with the download's reason and sends nothing of its object. Its
// row shows the mark and the reason, a list value as a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/DeviceWrites.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/methods/MethodExchange.h"
#include "tolvane/pages/common/DevicePage.h"

namespace heldbackwrites {
namespace {

using frame::FrameSession;
using frame::SessionOptions;
using frametest::Logged;
using platform::Variant;

// A stored form that fails its check, where a page shows it.
struct Failing {
    const char* what;
    const char* name;  // the element, stored as `stored`
    Variant stored;
    const char* node;       // the page that shows it; none: no page a person reaches writes it
    const char* label;      // its row there
    const char* mark;       // the start of the reason its row shows; none: not looked at
    const char* write;      // the start of the request that writes it; none: its object's, from the header
    const char* reason;     // what the download says of it
    bool readOnly = false;  // a document gives no value of it
};

paramix::ctlParameter* DisplayedRow(frame::ActiveXHost& host, const std::string& label)
{
    for (const auto& control : frametest::DisplayedControls(host)) {
        const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control);
        if (!page) continue;
        for (const auto& row : page->Controls()) {
            auto* parameter = dynamic_cast<paramix::ctlParameter*>(row.get());
            if (parameter && parameter->Visible() && parameter->LabelText() == label) return parameter;
        }
    }
    return nullptr;
}

class HeldBackWritesTest : public frametest::UploadedProjectTest {
protected:
    // A copy of the uploaded project with `f`'s value stored; the start of its write request.
    std::string Stored(const Failing& f)
    {
        frame::ProjectInstance project;
        std::string error;
        EXPECT_TRUE(
            frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), project, error))
            << error;
        project.bag.WriteProperty(f.name, f.stored);
        EXPECT_TRUE(frame::ProjectStorage::Save(project, Project().string(), error)) << error;
        const std::string name = f.name;
        return f.write ? std::string(f.write)
                       : frametest::ObjectWrite(project.bag, name.substr(0, name.find('/') + 1));
    }
    std::filesystem::path Project() const { return folder.Path() / "project.xml"; }

    platform::FakeServices fakes;
    runtime::test::TempFolder folder{"held_back_writes"};
    std::ostringstream out, err;
};

const Failing kFailing[] = {
    {"a number out of range", "p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante",
     Variant(500.0f), "Node198", "Time constant", "The value is out of range", nullptr,
     "the value \"500\" fails its check: it is out of range"},
    {"a list value of no list",
     "p38016_32_stromausgang_a_ctrl_vorzeichen/p38016_32_stromausgang_a_ctrl_vorzeichen",
     Variant(uint8_t{77}), "Node198", "Polarity", "The value is no value of its list", nullptr,
     "the value \"77\" fails its check: it is no value of its list"},
    {"a list value of no list",
     "p38041_32_stromausgang_a_fehlererkennung/p38041_32_stromausgang_a_fehlererkennung",
     Variant(uint8_t{77}), "Node198", "Error condition", "The value is no value of its list", nullptr,
     "the value \"77\" fails its check: it is no value of its list"},
    {"a unit of no list", "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss",
     Variant(uint8_t{23}), "Node830", "Volume flow unit", "The value is no value of its list", nullptr,
     "the value \"23\" fails its check: it is no value of its list"},
    {"a date before 1900", "p14008_32_hart_date/p14008_32_hart_date", Variant::Date(-5000.0), "Node780",
     "Date", "The date is not within", nullptr,
     "the value \"1886-04-22\" fails its check: the date is not within"},
    {"a text with characters it may not hold", "UC012", Variant("lower case"), "Node780", "Message",
     "The input is not valid", "TX 17 ", "the text \"lower case\" fails its check"},
    // Shown only on a service page; a download sends it with its request for the device's order code.
    // In small letters: the positions a load derives from it are those the project holds.
    {"an order code that is none", "TC_C_Number_Detected/C_NUMBER_DETECTED", Variant("tx52011100"), nullptr,
     nullptr,
     nullptr, "TX 128 7F 09 1D C1",
     "(\"tx52011100\") cannot be read: an order code has 10 capital letters and digits", true},
    {"a number out of range", "s42402_32_dichte/p33133_32_dichtefaktor", Variant(0.0f), "Node830", nullptr,
     nullptr, nullptr, "the value \"0\" fails its check: it is out of range"},
};

// Walked over every stored form that fails its check and every door: the download, a page's Write with
// nothing typed, and a method's write, which builds its requests as every other write does.
TEST_F(HeldBackWritesTest, AValueThatFailsItsCheckIsHeldBackByEveryDoorWithTheDownloadsReason)
{
    for (const Failing& f : kFailing) {
        SCOPED_TRACE(std::string(f.what) + " (" + f.name + ")");
        const std::string write = Stored(f);

        // The download.
        {
            SessionOptions o;
            o.verb = "download";
            o.project = Project().string();
            FrameSession session(o, out, err);
            ASSERT_TRUE(session.Open()) << err.str();
            EXPECT_FALSE(session.RunVerb());
            EXPECT_FALSE(Logged(session, write)) << write;
            std::string reasons;
            for (const auto& failure : session.Dtm()->LastTransferFailures())
                reasons += failure.reason + "\n";
            EXPECT_NE(reasons.find(f.reason), std::string::npos) << reasons;
            EXPECT_TRUE(session.Close());
        }

        if (!f.node) continue;
        SessionOptions o;
        o.verb = "open";
        o.project = Project().string();
        FrameSession session(o, out, err);
        session.UseDisplay(true);
        ASSERT_TRUE(session.Open()) << err.str();
        {
            frame::SessionWindows windows(session);
            frame::FrameWindow* window = windows.OpenMain();
            ASSERT_NE(window, nullptr) << err.str();
            ASSERT_TRUE(session.SelectNode(window->Host(), f.node)) << err.str();
            runtime::DTMContext& context = *session.Dtm()->DTMContext();
            const auto element =
                std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Find(f.name));
            ASSERT_NE(element, nullptr);
            // Its row shows the mark and the reason, nothing typed.
            if (f.mark) {
                paramix::ctlParameter* row = DisplayedRow(window->Host(), f.label);
                ASSERT_NE(row, nullptr) << f.label;
                EXPECT_NE(element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
                EXPECT_EQ(row->StatusIconToolTip().rfind(f.mark, 0), 0u) << row->StatusIconToolTip();
            }

            // The page's Write.
            const size_t boxes = fakes.messageBox->calls.size();
            frametest::ClickToolbarButton(session, window->Host(), frametest::kWriteButton);
            EXPECT_FALSE(Logged(session, write)) << write;
            std::string told;
            for (size_t i = boxes; i < fakes.messageBox->calls.size(); ++i)
                told += fakes.messageBox->calls[i].prompt;
            if (f.mark) {
                EXPECT_NE(told.find(f.reason), std::string::npos) << told;
            }

            // A method's write of its object.
            const std::string object = std::string(f.name).substr(0, std::string(f.name).find('/') + 1);
            const size_t before = fakes.messageBox->calls.size();
            EXPECT_FALSE(
                tolvane::MethodExchange::AllBuild(context, {{object.empty() ? f.name : object, true}}));
            told.clear();
            for (size_t i = before; i < fakes.messageBox->calls.size(); ++i)
                told += fakes.messageBox->calls[i].prompt;
            EXPECT_NE(told.find(f.reason), std::string::npos) << told;
            EXPECT_FALSE(Logged(session, write)) << write;
        }
        EXPECT_TRUE(session.Close());
    }
}

// The project's own export given to `set` states the value held that fails its check as it is: no change,
// taken whole, the value and its bytes as they were. Given to a project that holds another value, the same
// document is refused with the download's reason.
TEST_F(HeldBackWritesTest, TheOwnExportIsNoChangeOfAValueThatFailsItsCheck)
{
    for (const Failing& f : kFailing) {
        SCOPED_TRACE(std::string(f.what) + " (" + f.name + ")");
        Stored(f);
        frame::ProjectInstance before;
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), before, error)) << error;
        SessionOptions o;
        o.project = Project().string();
        o.verb = "parameters";
        std::ostringstream exported;
        ASSERT_EQ(FrameSession(o, exported, err).Run(), 0) << err.str();
        const std::filesystem::path document = folder.Path() / "export.xml";
        std::ofstream(document, std::ios::binary) << exported.str();

        o.verb = "set";
        o.verbFile = document.string();
        err.str("");
        EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        frame::ProjectInstance after;
        ASSERT_TRUE(frame::ProjectStorage::Load(Project().string(), after, error)) << error;
        // Nothing else either: no value derived from the failing one was written.
        for (const std::string& entry : before.bag.Names())
            EXPECT_TRUE(after.bag.SameEntry(entry, before.bag)) << entry;
        EXPECT_EQ(after.bag.Names().size(), before.bag.Names().size());

        if (f.readOnly) continue;
        std::filesystem::copy_file(frametest::UploadedProject::Get().path, Project(),
                                   std::filesystem::copy_options::overwrite_existing);
        err.str("");
        EXPECT_EQ(FrameSession(o, out, err).Run(), 1);
        // The document quotes the value as it states it.
        const std::string why = std::string(f.reason).substr(std::string(f.reason).find(" fails its check"));
        EXPECT_NE(err.str().find(why), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace heldbackwrites
