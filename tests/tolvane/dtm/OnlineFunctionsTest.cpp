/*
 * Checks what a complete DTM says about its functions: whether the online ones are listed as
 * enabled, and what the documentation request returns for several function ids. Each test builds
 * its folder and ini first, then creates the DTM, gives it an environment and initialises it for
 * the device type before asking anything. Function states are read from the XML of GetFunctions,
 * while clsFunctionMan is called directly on the DTM's context for documentation flags, sort order
 * and captions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/FunctionCall.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/clsFunctionMan.h"

namespace {

using namespace tolvane;
using namespace tolvane::dtmtest;

// "enabled", "disabled" or "unlisted" for each online function of the DTM's function list: trend,
// measured-value table, diagnosis and simulation.
std::string OnlineStates(const std::string& ini, bool withChannel)
{
    // Each call builds its own services, folder and DTM, so the ini and channel of one case cannot
    // affect the next.
    platform::FakeServices services;
    DtmFolder folder("online_functions", ini);
    auto dtm = DTMMain::Create();
    auto container = std::make_shared<RecordingContainer>();
    auto channel = std::make_shared<IdleChannel>();
    dtm->Environment("T", container);
    dtm->InitNew(kDeviceType);
    if (withChannel) dtm->SetCommunication(channel);
    const std::string list = dtm->GetFunctions("<FDT operationPhase=\"engineering\"/>");
    std::string states;
    for (const char* id : {"40", "41", "50", "60"}) {
        const size_t at = list.find("functionId=\"" + std::string(id) + "\"");
        // For an unlisted id the search starts at npos and finds nothing. The conditional below
        // tests the id first, so compare is not called with that position, which would throw.
        const size_t status = list.find("enabled=\"", at);
        // The 11 is the length of enabled="1" including both quotes; a different value there
        // counts as disabled.
        states += std::string(states.empty() ? "" : " ") + (at == std::string::npos ? "unlisted"
                                                            : list.compare(status, 11, "enabled=\"1\"") == 0
                                                                ? "enabled"
                                                                : "disabled");
    }
    return states;
}

TEST(OnlineFunctions, AlwaysListedAndDisabledOnlyWithoutTheirConnectionOrChannel)
{
    const std::string disabled = "disabled disabled disabled disabled";
    const std::string enabled = "enabled enabled enabled enabled";
    EXPECT_EQ(OnlineStates("", false), disabled);
    EXPECT_EQ(OnlineStates("", true), enabled);
    // This option enables the functions with no channel at all, whereas with AutoConnect a channel
    // alone is not enough, since the test never connects.
    EXPECT_EQ(OnlineStates("[Advanced]\nViewCtrlsOffline=true\n", false), enabled);
    EXPECT_EQ(OnlineStates("[DTMOptions]\nAutoConnect=YES\n", true), disabled);  // channel, no connection
    EXPECT_EQ(OnlineStates("[DTMOptions]\nAutoConnect=YES\n", false), disabled);
}

TEST(OnlineFunctions, DocumentationFlagsFromTheDocumentNumberAndThePrintReset)
{
    platform::FakeServices services;
    DtmFolder folder("documentation_flags");
    auto dtm = DTMMain::Create();
    dtm->Environment("T", std::make_shared<RecordingContainer>());
    dtm->InitNew(kDeviceType);
    runtime::DTMContext& context = *dtm->DTMContext();
    clsFunctionMan manager;
    // Returns the text between the quotes of the first flags attribute, 7 being the length of its
    // name, equals sign and opening quote. A missing attribute gives "?", which matches none of
    // the expected numbers.
    const auto flagsOf = [&](int32_t id, platform::Variant document) {
        runtime::FunctionCall call;
        call.SetFunctionId(id);
        call.SetDocument(std::move(document));
        const std::string xml = manager.GetDocumentation(context, call);
        const size_t at = xml.find("flags=\"");
        return at == std::string::npos ? std::string("?")
                                       : xml.substr(at + 7, xml.find('"', at + 7) - at - 7);
    };
    // The XML states flags in decimal, so 0x80000 is compared as 524288 and 0x800000 further down
    // as 8388608.
    EXPECT_EQ(flagsOf(20, platform::Variant(int32_t(3))), std::to_string(0x80000));
    EXPECT_EQ(flagsOf(110, platform::Variant(int32_t(12))), "0");
    // Function 110 gave 0 with document 12, so the differing result here comes from the empty
    // document alone.
    EXPECT_EQ(flagsOf(110, platform::Variant()), std::to_string(0x80000));
    EXPECT_EQ(flagsOf(30, platform::Variant("abc")), std::to_string(0x800000));

    // A value other than 0 is planted first, so the zeros checked afterwards can only come from
    // the documentation call.
    for (const auto& e : context.Parameters().Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(e.get())) element->TempSortOrder = 5;
    // Called for its effect on the sort order; the returned flags are not needed.
    flagsOf(502, platform::Variant());
    for (const auto& e : context.Parameters().Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(e.get())) {
            ASSERT_EQ(element->TempSortOrder, 0);
        }
}

TEST(OnlineFunctions, DeviceDocumentationTranslatesTheReferencesInsideNodeCaptions)
{
    platform::FakeServices services;
    SetTolvaneFolder({});
    const std::filesystem::path dictionary = TolvaneFolder() / "Dictionary" / "DTMDictionary.xml";
    DtmFolder folder("documentation_captions");
    WriteText(
        folder.Path() / "XMLData" / "NavTree.xml",
        "<treeview>"
        "<node key=\"A\" caption=\"Group $(func_10) and $(func_40)\" ctl=\"Tolvane.no_contents\""
        " invisibleStatus=\"false\"/>"
        "<node key=\"B\" caption=\"$(no_such_key) plain\" ctl=\"Tolvane.no_contents\" invisibleStatus=\"\"/>"
        "<node key=\"C\" caption=\"func_10\" ctl=\"Tolvane.no_contents\" invisibleStatus=\"false\"/>"
        "</treeview>");
    auto dtm = DTMMain::Create();
    dtm->Environment("T", std::make_shared<RecordingContainer>());
    dtm->InitNew(kDeviceType);
    runtime::DTMContext& context = *dtm->DTMContext();
    // The dictionary has to be loaded and a language chosen (0x409 is US English) before the
    // request, as the captions are translated while the documentation is built.
    ASSERT_TRUE(context.Dictionary().LoadFile(dictionary));
    ASSERT_TRUE(context.Dictionary().SelectLanguage(0x409, false));
    runtime::FunctionCall call;
    call.SetFunctionId(10);
    const std::string xml = clsFunctionMan().GetDocumentation(context, call);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    std::vector<std::string> names;
    // pugixml does not resolve namespaces, so the prefix is simply part of the attribute name.
    for (pugi::xml_node v : doc.child("FDT").child("DocumentVariables").children("DocumentVariable"))
        names.emplace_back(v.attribute("fdt:name").value());
    const std::string line(23, '-');
    // Captions come out in upper case, each followed by a line of 23 dashes. The references to
    // func_10 and func_40 become PARAMETERS and TREND inside the first caption, an unknown key
    // stays as written, and func_10 without the $( ) around it is plain text.
    EXPECT_EQ(names, (std::vector<std::string>{"GROUP PARAMETERS AND TREND", line, "$(NO_SUCH_KEY) PLAIN",
                                               line, "FUNC_10", line}));
}

}  // namespace
