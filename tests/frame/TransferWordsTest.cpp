// A transfer that fails names each value by the label a person reads, never by its tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "runtime/DTMContext.h"
#include "runtime/HartExchange.h"
#include "runtime/ProcessManager.h"
#include "tests/runtime/TempFolder.h"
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

// A project that does not exist lacks every value: the list of what a download would write in their
// place names each by its words, an object's copy of a unit too, with the unit's text for its code; a
// label that several values share names the device object of each, so that no two lines are the same.
TEST(TransferWords, EveryValueTheProjectLacksIsNamedByItsLabelAndShownAsItsText)
{
    const runtime::test::TempFolder folder("transfer_words");
    std::ostringstream out, err;
    frame::SessionOptions options;
    options.verb = "download";
    options.project = (folder.Path() / "missing.xml").string();
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    const std::vector<runtime::ExchangeFailure> lacked = tolvane::DownloadCheck::FellBackOnLoad(context);
    ASSERT_GT(lacked.size(), 300u);
    std::set<std::string> reasons;
    for (const runtime::ExchangeFailure& value : lacked) {
        EXPECT_TRUE(reasons.insert(value.reason).second) << value.reason;
        const size_t slash = value.element.find('/');
        EXPECT_EQ(value.reason.find(value.element.substr(0, slash)), std::string::npos) << value.reason;
        if (slash != std::string::npos && slash + 1 < value.element.size()) {
            EXPECT_EQ(value.reason.find(value.element.substr(slash + 1)), std::string::npos) << value.reason;
        }
    }
    const auto reasonOf = [&](const std::string& element) {
        const auto found = std::find_if(lacked.begin(), lacked.end(), [&](const runtime::ExchangeFailure& f) {
            return f.element == element;
        });
        return found == lacked.end() ? std::string() : found->reason;
    };
    EXPECT_EQ(
        reasonOf("s42408_32_messbereich_a_durchflussgeschwin/p42202_32_einheitxgeschwindigkeit"),
        "Velocity unit of Range velocity (object 42408): not in the project, it takes its initial value m/s");
    EXPECT_EQ(reasonOf("p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante"),
              "Time constant (object 38004): not in the project, it takes its initial value 3 [s]");
    EXPECT_EQ(reasonOf("p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit"),
              "Velocity unit: not in the project, it takes its initial value m/s");
    EXPECT_TRUE(session.Close());
}

}  // namespace
