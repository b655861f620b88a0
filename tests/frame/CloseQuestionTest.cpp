// The close asks exactly when saving would change the project file: an entry the save would add, change
// or drop alike (a number's ".Coding" line that its value no longer needs is dropped).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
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

}  // namespace
}  // namespace closequestion
