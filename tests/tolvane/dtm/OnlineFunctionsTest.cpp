#include <gtest/gtest.h>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/FunctionCall.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/clsFunctionMan.h"

namespace {

using namespace tolvane;
using namespace tolvane::dtmtest;

constexpr const char* kDeviceType =
    "<FDT><fdt:DtmDeviceType><fdt:DeviceIdentification protocol=\"HART\" manufacturerId=\"252\""
    " deviceTypeId=\"197\" deviceRevision=\"2\"/></fdt:DtmDeviceType></FDT>";

// "enabled", "disabled" or "unlisted" for the Observe function (id 40) of the DTM's function list.
std::string ObserveState(const std::string& ini, bool withChannel)
{
    platform::FakeServices services;
    DtmFolder folder("online_functions", ini);
    auto dtm = DTMMain::Create();
    auto container = std::make_shared<RecordingContainer>();
    auto channel = std::make_shared<IdleChannel>();
    dtm->Environment("T", container);
    dtm->InitNew(kDeviceType);
    if (withChannel) dtm->SetCommunication(channel);
    const std::string list = dtm->GetFunctions("<FDT operationPhase=\"engineering\"/>");
    const size_t at = list.find("functionId=\"40\"");
    if (at == std::string::npos) return "unlisted";
    const size_t status = list.find("enabled=\"", at);
    return list.compare(status, 12, "enabled=\"1\"") == 0 ? "enabled" : "disabled";
}

TEST(OnlineFunctions, DisabledOnlyWithoutTheirConnectionOrChannel)
{
    EXPECT_EQ(ObserveState("", false), "disabled");
    EXPECT_EQ(ObserveState("", true), "unlisted");
    EXPECT_EQ(ObserveState("[Advanced]\nViewCtrlsOffline=true\n", false), "unlisted");
    EXPECT_EQ(ObserveState("[DTMOptions]\nAutoConnect=YES\n", true), "disabled");  // channel, no connection
    EXPECT_EQ(ObserveState("[DTMOptions]\nAutoConnect=YES\n", false), "disabled");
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
    const auto flagsOf = [&](int32_t id, platform::Variant document) {
        runtime::FunctionCall call;
        call.SetFunctionId(id);
        call.SetDocument(std::move(document));
        const std::string xml = manager.GetDocumentation(context, call);
        const size_t at = xml.find("flags=\"");
        return at == std::string::npos ? std::string("?")
                                       : xml.substr(at + 7, xml.find('"', at + 7) - at - 7);
    };
    EXPECT_EQ(flagsOf(20, platform::Variant(int32_t(3))), std::to_string(0x80000));
    EXPECT_EQ(flagsOf(110, platform::Variant(int32_t(12))), "0");
    EXPECT_EQ(flagsOf(110, platform::Variant()), std::to_string(0x80000));
    EXPECT_EQ(flagsOf(30, platform::Variant("abc")), std::to_string(0x800000));

    for (const auto& e : context.Parameters().Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(e.get())) element->TempSortOrder = 5;
    flagsOf(502, platform::Variant());
    for (const auto& e : context.Parameters().Elements())
        if (auto* element = dynamic_cast<clsDataElement*>(e.get())) ASSERT_EQ(element->TempSortOrder, 0);
}

}  // namespace
