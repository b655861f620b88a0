/*
 * Checks the function manager from its lookup tables up to its requests to the frame. The manager
 * takes the frame container and system tag from the DTMContext, so both are set before a request
 * is expected to succeed. A RecordingContainer plays the frame and shows which requests arrived
 * and which invocation was reported as finished.
 */
#include <gtest/gtest.h>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/FunctionCall.h"
#include "tolvane/dtm/FunctionManHelpers.h"
#include "tolvane/dtm/clsFunctionMan.h"

namespace {

using namespace tolvane;
using namespace tolvane::dtmtest;

// Some functions have documentation flags but no control, others a control but no flags, and the
// unknown id 7 has neither.
TEST(FunctionManHelpers, ProgIdsAndDocumentationFlagsByFunction)
{
    const struct {
        int32_t id;
        const char* progId;
        int32_t flags;  // -1: none, the flags stay
    } cases[] = {{10, "Tolvane.ctlNavigContainer", 0x2000000},
                 {20, "", 0x8000000},
                 {30, "", 0x800000},
                 {40, "Tolvane.measured_values", 0x800000},
                 {41, "Tolvane.measured_values2", 0x800000},
                 {50, "Tolvane.diagnosis", 0x100000},
                 {60, "Tolvane.simulation", -1},
                 {100, "Tolvane.ctlStyleGuide", -1},
                 {101, "Tolvane.device_detect", -1},
                 {102, "Tolvane.ctlMonitor", -1},
                 {110, "", 0x80000},
                 {501, "", 0},
                 {502, "", 0x400000},
                 {7, "", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FunctionManHelpers::GetGUIProgId(c.id), c.progId) << c.id;
        // A start value found nowhere in the table tells "left alone" from "set to 0": function 60
        // must leave 12345, while 501 must overwrite it with 0.
        int32_t flags = 12345;
        FunctionManHelpers::GetFunctionDocFlags(flags, c.id);
        EXPECT_EQ(flags, c.flags < 0 ? 12345 : c.flags) << c.id;
    }
}

TEST(clsFunctionMan, OnlyThePrintRequestIsInvokedAndOneAtATime)
{
    platform::FakeServices services;
    runtime::DTMContext context;
    auto container = std::make_shared<RecordingContainer>();
    context.SetContainer(container);
    context.SetSystemTag("T");
    clsFunctionMan manager;
    runtime::FunctionCall print;
    print.SetFunctionId(501);
    // Starts as true so that the check below also fails if the callback never runs.
    bool nested = true;
    // Called while "outer" is still opening its control, so the second request arrives with one
    // pending and must be refused.
    container->onOpen = [&] { nested = manager.InvokeFunctionRequest(context, "inner", print); };
    EXPECT_TRUE(manager.InvokeFunctionRequest(context, "outer", print));
    EXPECT_FALSE(nested);
    EXPECT_EQ(container->Count("OnInvokedFunctionFinished"), 1u);
    EXPECT_EQ(container->notices.back().argument, "outer");
    // The pending id is cleared once the call has finished; otherwise later requests would be
    // refused as well.
    EXPECT_TRUE(manager.PendingInvokeId().empty());

    container->onOpen = nullptr;
    // Nothing is pending now, so function 10 is refused for its id alone, and no further finish
    // notice is sent.
    runtime::FunctionCall main;
    main.SetFunctionId(10);
    EXPECT_FALSE(manager.InvokeFunctionRequest(context, "x", main));
    EXPECT_EQ(container->Count("OnInvokedFunctionFinished"), 1u);
}

}  // namespace

namespace {

TEST(clsFunctionMan, GuiRequestsGoToTheFrame)
{
    platform::FakeServices services;
    tolvane::clsFunctionMan manager;
    runtime::DTMContext context;
    // Without a container there is nobody to ask, so the request fails instead of being reported
    // as done.
    EXPECT_FALSE(
        manager.OnGUIRequest(context, "g", runtime::drcSaveRequest, platform::Variant()));  // no frame
    auto container = std::make_shared<tolvane::dtmtest::RecordingContainer>();
    context.SetContainer(container);
    context.SetSystemTag("T");
    EXPECT_TRUE(
        manager.OnGUIRequest(context, "g", runtime::drcPrintRequest, platform::Variant(int32_t(502))));
    EXPECT_TRUE(manager.OnGUIRequest(context, "g", runtime::drcSaveRequest, platform::Variant()));
    EXPECT_FALSE(manager.OnGUIRequest(context, "g", runtime::drcNoRequest, platform::Variant()));
    // Three requests reached the frame's manager, but only print and save lead to a call, one
    // each; drcNoRequest leaves no trace.
    EXPECT_EQ(container->Count("OpenActiveXControlRequest"), 1u);
    EXPECT_EQ(container->Count("SaveRequest"), 1u);
}

}  // namespace
