// The print menu's requests reach the frame, which prints the documentation the DTM gives for them.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/app/session/FrameSession.h"
#include "frame/host/FrameContainer.h"
#include "platform/core/FakeServices.h"
#include "runtime/DTMContext.h"
#include "runtime/FunctionCall.h"
#include "runtime/UserInfo.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/HelpAndPrintRequests.h"

namespace {

// Opens an upload session, puts a handler on its container that turns each request into a function
// id and a document, and compares what the handler collected with the two requests sent. Ends with
// the handler removed, when sending has to report failure.
TEST(PrintRequest, TheFramePrintsTheDocumentationOfTheRequestedFunction)
{
    platform::FakeServices services;
    std::ostringstream out;
    std::ostringstream err;
    frame::SessionOptions options;
    options.verb = "upload";
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    context.UserInfo().SetUserLevel(2);

    std::vector<int32_t> functions;
    std::vector<std::string> printed;
    // Captures by reference vectors declared after the session, which are therefore destroyed
    // before it.
    session.Container()->onOpenActiveXControlRequest = [&](const std::string& tag, const std::string& call) {
        runtime::FunctionCall request;
        // A foreign tag or an unparsable call returns before either push, so both vectors keep
        // equal length.
        if (tag != context.SystemTag() || !request.Parse(call, context)) return false;
        functions.push_back(request.FunctionId());
        printed.push_back(session.Dtm()->GetDocumentation(call));
        // An empty document is still recorded but counts as refused.
        return !printed.back().empty();
    };
    EXPECT_TRUE(tolvane::SendPrintRequest(context, {}, "All"));
    EXPECT_TRUE(tolvane::SendPrintRequest(context, {}, "Current"));
    // "All" arrives as 501 and "Current" as 502, in sending order.
    EXPECT_EQ(functions, (std::vector<int32_t>{501, 502}));
    // Stops the test here before printed[0] could index an empty vector.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed[0].find("DocumentVariables"), std::string::npos) << printed[0].substr(0, 300);

    session.Container()->onOpenActiveXControlRequest = nullptr;
    EXPECT_FALSE(tolvane::SendPrintRequest(context, {}, "All")) << "a frame that refuses is no success";
    EXPECT_TRUE(session.Close()) << err.str();
}

}  // namespace
