// The close asks exactly when saving would change the project file: an entry the save would add, change
// or drop alike (a number's ".Coding" line that its value no longer needs is dropped).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"

namespace closequestion {
namespace {

using Element = tolvane::clsDataElement;

// The file as it stands, byte for byte.
std::string WholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of `now` that differs from `was`; empty when both are the same.
std::string FirstLineChanged(const std::string& was, const std::string& now)
{
    if (was == now) return {};
    std::istringstream a(was), b(now);
    std::string lineA, lineB;
    while (std::getline(a, lineA) && std::getline(b, lineB))
        if (lineA != lineB) return lineB;
    return "(the file's length)";
}

// The file's lines, the session's state (connection, data state, the device's last status) aside.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line, text;
    while (std::getline(in, line))
        if (line.find("\"CommStatus") == std::string::npos &&
            line.find("\"DataStatus") == std::string::npos && line.find("\"DevState") == std::string::npos)
            text += line + "\n";
    return text;
}

// A number the device would send as other bytes than its value's nearest coding, one step of its float
// away, that still reads back as the value held: the project keeps those bytes in a ".Coding" line.
std::shared_ptr<Element> GiveOtherCoding(runtime::DTMContext& context, const runtime::HartUnitTable& units)
{
    for (const auto& item : context.Parameters().Elements()) {
        const auto e = std::dynamic_pointer_cast<Element>(item);
        if (!e || e->ParamDynamic() || !tolvane::HartCoding::KeepsCoding(*e) || e->WriteRequestPosition < 0)
            continue;
        std::optional<std::vector<uint8_t>> coding = tolvane::HartCoding::NearestCoding(&units, *e);
        if (!coding || coding->empty()) continue;
        (*coding)[0] ^= 1;  // the lowest bit of the float (the object coding is little-endian)
        e->Coding(coding);
        if (tolvane::HartCoding::CodingToKeep(&units, *e) == coding) return e;
        e->Coding(std::nullopt);
    }
    return nullptr;
}

class CloseQuestionTest : public frametest::UploadedProjectTest {
protected:
    platform::FakeServices fakes;
    runtime::test::TempFolder folder{"close_question"};
    std::ostringstream out, err;
};

TEST_F(CloseQuestionTest, SavingWouldChangeTheFileExactlyWhenASaveChangesIt)
{
    struct Case {
        const char* what;
        std::function<void(Element&)> act;
        bool changes;
    };
    const Case cases[] = {
        {"nothing done", [](Element&) {}, false},
        {"the kept coding given again", [](Element& e) { e.Coding(e.Coding()); }, false},
        {"the kept coding dropped, the value as it was", [](Element& e) { e.Coding(std::nullopt); }, true},
        {"another value",
         [](Element& e) { e.TransientValue = platform::Variant(platform::CDbl(e.TransientValue) * 2 + 1); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame::SessionOptions o;
        o.verb = "parameters";
        auto session = SessionOnCopy(folder.Path(), out, err, o);
        ASSERT_TRUE(session->Open()) << err.str();
        runtime::DTMContext& context = *session->Dtm()->DTMContext();
        const std::shared_ptr<Element> element =
            GiveOtherCoding(context, session->Dtm()->DataModel()->HartUnits());
        ASSERT_NE(element, nullptr) << "no number keeps a coding of its own";
        // The project states the coding.
        const std::string project = session->ProjectPath();
        ASSERT_TRUE(session->SaveProject(project)) << err.str();
        const std::string stated = FileText(project);
        ASSERT_NE(stated.find(element->CodingKey()), std::string::npos);
        EXPECT_FALSE(session->ProjectWouldChange());

        c.act(*element);
        EXPECT_EQ(session->ProjectWouldChange(), c.changes);
        ASSERT_TRUE(session->SaveProject(project)) << err.str();
        EXPECT_EQ(FileText(project) != stated, c.changes);
        EXPECT_TRUE(session->Close());
    }
}

// A project that holds a value failing its check, opened in a window and closed untouched: nothing is
// derived from the value (a unit's family and copies stay in their own units), so the close asks nothing
// and the file stays as it was.
TEST_F(CloseQuestionTest, AnUntouchedWindowOnAValueThatFailsItsCheckClosesWithoutAQuestion)
{
    struct Case {
        const char* what;
        const char* name;
        platform::Variant stored;
    };
    const Case cases[] = {
        {"a unit of no list", "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss",
         platform::Variant(uint8_t{23})},
        // In small letters: the positions a load derives from it are those the project holds.
        {"an order code that is none", "TC_C_Number_Detected/C_NUMBER_DETECTED",
         platform::Variant("tx52011100")},
        {"a list value of no list",
         "p38016_32_stromausgang_a_ctrl_vorzeichen/p38016_32_stromausgang_a_ctrl_vorzeichen",
         platform::Variant(uint8_t{77})},
    };
    const std::filesystem::path path = folder.Path() / "failing.xml";
    const auto oldStamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame::ProjectInstance project;
        std::string error;
        ASSERT_TRUE(
            frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), project, error))
            << error;
        project.bag.WriteProperty(c.name, c.stored);
        ASSERT_TRUE(frame::ProjectStorage::Save(project, path.string(), error)) << error;
        const std::string stored = WholeFile(path);
        std::filesystem::last_write_time(path, oldStamp);

        frame::SessionOptions o;
        o.verb = "open";
        o.project = path.string();
        frame::FrameSession session(o, out, err);
        session.UseDisplay(true);
        ASSERT_TRUE(session.Open()) << err.str();
        {
            frame::SessionWindows windows(session);
            frame::FrameWindow* window = windows.OpenMain();
            ASSERT_NE(window, nullptr) << err.str();
            EXPECT_FALSE(session.ProjectWouldChange());
            const size_t boxes = fakes.messageBox->calls.size();
            window->close();
            EXPECT_TRUE(window->Released());
            for (size_t i = boxes; i < fakes.messageBox->calls.size(); ++i)
                ADD_FAILURE() << fakes.messageBox->calls[i].prompt;
        }
        EXPECT_TRUE(session.Close());
        EXPECT_EQ(FirstLineChanged(stored, WholeFile(path)), "");
        EXPECT_EQ(std::filesystem::last_write_time(path), oldStamp);
    }
}

}  // namespace
}  // namespace closequestion
