// A transfer that fails names each value by the label a person reads, never by its tag.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "runtime/DTMContext.h"
#include "runtime/HartExchange.h"
#include "runtime/ProcessManager.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace {

TEST(TransferWords, EveryElementATransferReadsOrWritesIsNamedByItsLabel)
{
    std::ostringstream out, err;
    frame::SessionOptions options;
    options.verb = "upload";
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    for (const bool download : {false, true}) {
        size_t checked = 0;
        for (const auto& request : session.Dtm()->Processes()->TransferRequests(download)) {
            const auto* e = dynamic_cast<const tolvane::clsDataElement*>(request.element.get());
            if (!e) continue;
            const runtime::ExchangeFailure failure{
                e->Name, "", runtime::ExchangeFailure::Cause::NoAnswer,
                download ? e->HARTParamWriteCommand : e->HARTParamReadCommand, 0};
            const std::string reason = tolvane::DownloadCheck::Worded(context, failure).reason;
            const std::string tag = e->Name.substr(0, e->Name.find('/'));
            ++checked;
            EXPECT_EQ(reason.find(tag), std::string::npos)
                << (download ? "download: " : "upload: ") << e->Name << ": " << reason;
        }
        EXPECT_GT(checked, 100u);
    }
    EXPECT_TRUE(session.Close());
}

}  // namespace
