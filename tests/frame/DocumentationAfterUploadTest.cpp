// `corvex-frame documentation` of an uploaded device: every visible node's heading and the valid
// parameters of its page, and for function 40 the measured-value table's parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/FunctionManHelpers.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/dtm/PruneTreeByHardware.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

// The names of the document variables, in order.
std::vector<std::string> Entries(const std::string& documentation)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(documentation.c_str())) << documentation.substr(0, 300);
    std::vector<std::string> names;
    for (const pugi::xpath_node& v : doc.select_nodes("//DocumentVariable"))
        names.push_back(v.node().attribute("fdt:name").value());
    return names;
}

class DocumentationAfterUploadTest : public frametest::UploadedProjectTest {
protected:
    // The documentation verb on a copy of the uploaded project, as the command line runs it.
    std::string Documentation(int32_t functionId)
    {
        SessionOptions o;
        o.verb = "documentation";
        o.functionId = functionId;
        session = SessionOnCopy(folder.Path(), out, err, o);
        EXPECT_TRUE(session->Open()) << err.str();
        EXPECT_TRUE(session->RunVerb()) << err.str();
        return session->Output();
    }
    void TearDown() override
    {
        if (session) {
            EXPECT_TRUE(session->Close()) << err.str();
        }
    }
    runtime::DTMContext& Context() const { return *session->Dtm()->DTMContext(); }

    // The labels of the valid parameters the page `progId` prints (an entry carries the element's
    // label as its name); none for a page that prints nothing.
    std::vector<std::string> PrintedParameters(const std::string& progId) const
    {
        std::vector<std::string> names;
        const auto page = platform::ClassRegistry::Global().Create(progId);
        const auto printable = std::dynamic_pointer_cast<tolvane::IPrivatePrint>(page);
        if (!printable) return names;
        for (const tolvane::PrintableControl& control : printable->GetParameters("")) {
            const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(
                Context().Parameters().Find(control.parameterTag));
            if (control.isParameterControl && element && element->Validity()) names.push_back(element->Label);
        }
        return names;
    }

    runtime::test::TempFolder folder{"documentation_after_upload_test"};
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<FrameSession> session;
};

TEST_F(DocumentationAfterUploadTest, TheDeviceDocumentationListsEveryVisiblePagesParameters)
{
    const std::string documentation = Documentation(10);
    const std::vector<std::string> entries = Entries(documentation);
    ASSERT_GT(entries.size(), 100u) << err.str() << documentation.substr(0, 2000);
    const std::multiset<std::string> documented(entries.begin(), entries.end());

    pugi::xml_document tree;
    ASSERT_TRUE(tree.load_file((tolvane::TolvaneFolder() / "XMLData" / "NavTree.xml").c_str()));
    tolvane::PruneTreeByHardware(Context(), tree);
    size_t headings = 0;
    size_t parameters = 0;
    for (const pugi::xpath_node& found : tree.select_nodes("//node[@invisibleStatus='false']")) {
        const std::string ctl = found.node().attribute("ctl").value();
        ++headings;
        if (ctl.find("no_contents") != std::string::npos) continue;
        ASSERT_TRUE(platform::ClassRegistry::Global().IsRegistered(ctl)) << ctl;
        for (const std::string& name : PrintedParameters(ctl)) {
            EXPECT_TRUE(documented.count(name)) << found.node().attribute("key").value() << " " << name;
            ++parameters;
        }
    }
    EXPECT_EQ(documented.count(std::string(23, '-')), headings);
    EXPECT_GT(parameters, 100u);
}

// A value the project does not hold (the response preambles, which no upload reads) is lacked: the
// documentation calls it "invalid", as the parameter export does; a value it holds is "ok".
TEST_F(DocumentationAfterUploadTest, AValueTheDataSetLacksIsDocumentedAsInvalid)
{
    SessionOptions o;
    o.verb = "documentation";
    session = SessionOnCopy(folder.Path(), out, err, o);
    const std::string path = (folder.Path() / "project.xml").string();
    frame::ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(path, project, error)) << error;
    project.bag.Remove("CC059");
    ASSERT_TRUE(frame::ProjectStorage::Save(project, path, error)) << error;
    ASSERT_TRUE(session->Open()) << err.str();
    ASSERT_TRUE(session->RunVerb()) << err.str();
    const auto* preambles =
        dynamic_cast<const tolvane::clsDataElement*>(Context().Parameters().Find("CC059").get());
    ASSERT_NE(preambles, nullptr);
    ASSERT_TRUE(preambles->FellBackOnLoad());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(session->Output().c_str()));
    for (const auto& [label, status] :
         {std::pair<std::string, std::string>{"Response preambles", "invalid"}, {"Polling address", "ok"}}) {
        const pugi::xml_node v =
            doc.select_node(("//DocumentVariable[@fdt:name='" + label + "']").c_str()).node();
        ASSERT_TRUE(v) << label;
        EXPECT_EQ(std::string(v.attribute("fdt:statusFlag").value()), status) << label;
    }
}

TEST_F(DocumentationAfterUploadTest, Function40DocumentsTheMeasuredValueTable)
{
    const std::vector<std::string> entries = Entries(Documentation(40));
    const std::vector<std::string> table = PrintedParameters(tolvane::FunctionManHelpers::GetGUIProgId(41));
    ASSERT_FALSE(table.empty());
    // One entry without a name, then the table's parameters in their order.
    ASSERT_EQ(entries.size(), table.size() + 1);
    EXPECT_EQ(entries.front(), "");
    EXPECT_EQ(std::vector<std::string>(entries.begin() + 1, entries.end()), table);
}

// A page that prints nothing (a wizard, the style guide, the monitor) documents its heading only;
// the rest of the device is documented all the same.
TEST_F(DocumentationAfterUploadTest, APageThatPrintsNothingLeavesTheOtherPagesDocumented)
{
    const std::filesystem::path data = folder.Path() / "tolvane";
    std::filesystem::create_directories(data / "XMLData");
    std::filesystem::create_directories(data / "Resources");
    std::filesystem::copy_file(tolvane::TolvaneFolder() / "Resources" / "DTM.ini",
                               data / "Resources" / "DTM.ini");
    std::ofstream(data / "XMLData" / "NavTree.xml")
        << "<treeview>"
           "<node key=\"A\" caption=\"Style\" ctl=\"Tolvane.ctlStyleGuide\" invisibleStatus=\"false\"/>"
           "<node key=\"B\" caption=\"Calibration\" ctl=\"Tolvane.kalibrierung\" invisibleStatus=\"false\"/>"
           "</treeview>";
    const std::filesystem::path shipped = tolvane::TolvaneFolder();
    Documentation(10);
    tolvane::SetTolvaneFolder(data);
    const std::vector<std::string> entries =
        Entries(session->Dtm()->GetDocumentation(frame::ActiveXHost::FunctionCallXml(10)));
    tolvane::SetTolvaneFolder(shipped);

    const std::vector<std::string> start = PrintedParameters("Tolvane.kalibrierung");
    ASSERT_FALSE(start.empty());
    const std::multiset<std::string> documented(entries.begin(), entries.end());
    EXPECT_EQ(documented.count(std::string(23, '-')), 2u);
    for (const std::string& name : start) EXPECT_TRUE(documented.count(name)) << name;
}

}  // namespace
