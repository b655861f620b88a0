/*
 * Checks how uploads, downloads and single commands are planned, started, cancelled and completed,
 * against a scripted channel and a dispatcher the tests run by hand. A test registers elements,
 * scripts the channel's answer, starts a process and then calls Run, because the completion
 * reaches the recorder only after the starting call. Two results are kept apart: the start call's
 * error code says whether a process began, and the Boolean given to the recorder says how it
 * ended. A refused start reports nothing to the recorder.
 */
#include <gtest/gtest.h>

#include "ExchangeTestSupport.h"

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

class ProcessManagerTest : public ::testing::Test {
protected:
    void SetUp() override { rig.Connect(); }

    // Keeps the order of the requests, so the comparisons below check the sequence as well as the
    // choice of elements.
    std::vector<std::string> Names(const std::vector<ExchangeRequest>& requests)
    {
        std::vector<std::string> names;
        for (const auto& r : requests) names.push_back(r.element->GetName());
        return names;
    }

    Rig rig;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Names ending in a slash are groups. Obj/header and Obj/Value get no request of their own because
// Obj/ covers them, while Loose/Value has no registered Loose/ and goes alone. Results follow the
// order of registration.
TEST_F(ProcessManagerTest, ATransferTakesGroupsWholeAndMembersOnlyWithoutTheirGroup)
{
    rig.Add("UC000/", 0, -1, 1);              // upload only
    rig.Add("UC000/Manufacturer", 0, -1, 1);  // travels with its group
    rig.Add("Obj/", 128, 128, 3);
    rig.Add("Obj/header", 128, 128, 3);
    rig.Add("Obj/Value", 128, 128, 3);
    rig.Add("Loose/Value", 12, 17, 3);  // its group is not transferred: it goes alone
    // Has -1 for both command numbers, so it is listed in neither direction.
    rig.Add("DataStatus", -1, -1, 144);
    rig.Add("WriteOnly/", -1, 129, 2);

    EXPECT_EQ(Names(rig.processes->TransferRequests(false)),
              (std::vector<std::string>{"UC000/", "Obj/", "Loose/Value"}));
    EXPECT_EQ(Names(rig.processes->TransferRequests(true)),
              (std::vector<std::string>{"Obj/", "Loose/Value", "WriteOnly/"}));
}

// The plan compares the required levels with the user's and treats a group as one unit: Guarded/
// needs level 2 only through its member Unit, yet at level 1 the whole group is left out, and
// leftOut names the group instead of the member.
TEST_F(ProcessManagerTest, ADownloadLeavesOutWhatTheUserLevelMayNotWriteAndAGroupWholeForAMember)
{
    rig.Add("Open/", 128, 128, 3);
    rig.Add("Open/Value", 128, 128, 144);
    rig.Add("Guarded/", 128, 128, 3);
    rig.Add("Guarded/header", 128, 128, 16);
    rig.Add("Guarded/Unit", 128, 128, 144)->requiredLevel = 2;  // the level sits on the member
    rig.Add("Own/", 128, 128, 3)->requiredLevel = 2;            // and here on the group
    rig.Add("Own/Value", 12, 17, 3);                            // never goes without its group
    rig.Add("Loose", 12, 17, 3)->requiredLevel = 4;
    // Has no write command, so it is no candidate for a download and must not appear in leftOut
    // either, even at level 1.
    rig.Add("NoDownload", 12, -1, 1)->requiredLevel = 4;
    rig.processes->SetRequiredLevel([](const IPrivateDataElement& e) {
        const auto* t = dynamic_cast<const TestElement*>(&e);
        return t ? t->requiredLevel : 0;
    });

    struct Case {
        int32_t level;
        std::vector<std::string> sent;
        std::vector<std::string> leftOut;
    };
    // A level equal to the required one is enough: at 2, Guarded/ and Own/ are sent, while Loose,
    // which needs 4, stays out.
    const Case cases[] = {
        {1, {"Open/"}, {"Guarded/", "Own/", "Loose"}},
        {2, {"Open/", "Guarded/", "Own/"}, {"Loose"}},
        {4, {"Open/", "Guarded/", "Own/", "Loose"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        rig.context.UserInfo().SetUserLevel(c.level);
        const TransferPlan plan = rig.processes->PlanTransfer(true);
        EXPECT_EQ(Names(plan.requests), c.sent);
        std::vector<std::string> leftOut;
        for (const auto& e : plan.leftOut) leftOut.push_back(e->GetName());
        EXPECT_EQ(leftOut, c.leftOut);
        EXPECT_EQ(rig.context.UserInfo().UserLevel(), c.level) << "the session keeps its level";
        EXPECT_TRUE(rig.processes->PlanTransfer(false).leftOut.empty()) << "an upload reads at any level";
    }
}

// Covers two refusals that come before anything is sent. When building fails, the start still
// tries both requests and reports both elements instead of stopping at A/.
TEST_F(ProcessManagerTest, ADownloadThatCannotBuildEveryRequestOrMayWriteNothingSendsNothing)
{
    auto a = rig.Add("A/", 128, 128, 3);
    auto b = rig.Add("B/", 128, 128, 3);
    int32_t error = -1;
    rig.model->buildThrows = true;
    EXPECT_FALSE(rig.processes->StartTransfer("D1", "", true, 0, true, true, recorder, error));
    EXPECT_EQ(error, peCheckFailed);
    ASSERT_EQ(rig.processes->LastFailures().size(), 2u);
    EXPECT_EQ(rig.processes->LastFailures()[1].element, "B/");
    EXPECT_NE(rig.processes->LastFailures()[1].reason.find("Subscript out of range"), std::string::npos);

    rig.model->buildThrows = false;
    a->requiredLevel = b->requiredLevel = 1;
    // Each element now needs level 1 and the user has 0, so no request remains and the start
    // reports peNothingToWrite.
    rig.processes->SetRequiredLevel([](const IPrivateDataElement&) { return 1; });
    rig.context.UserInfo().SetUserLevel(0);
    EXPECT_FALSE(rig.processes->StartTransfer("D2", "", true, 0, true, true, recorder, error));
    EXPECT_EQ(error, peNothingToWrite);
    // The two failures of D1 must not linger into the next start.
    EXPECT_TRUE(rig.processes->LastFailures().empty());

    rig.Run();
    EXPECT_TRUE(rig.channel->requests.empty());
    EXPECT_TRUE(recorder->finished.empty());
    EXPECT_EQ(rig.processes->State(), psIdle);
}

// The state becomes psUpload within the start call, still reads psUpload while the recorder is
// called, and returns to psIdle only after that, so a callback can tell which kind of process has
// ended.
TEST_F(ProcessManagerTest, AnUploadCompletesAfterTheCallWithItsStateStillShown)
{
    auto a = rig.Add("A/", 128, 128, 3);
    auto b = rig.Add("B/", 128, 128, 3);
    rig.channel->answer = [](const fdt::HartRequest& r) {
        return ScriptedChannel::Ok(r.commandNumber, {1, 2, 3, 4, 5, 6});
    };
    int32_t stateInside = -1;
    recorder->onFinished = [&](const std::string&, const platform::Variant&) {
        stateInside = rig.processes->State();
    };
    int32_t error = -1;
    // The flag must enclose just the start call, because the recorder uses it to notice a
    // completion delivered too early.
    recorder->insideStart = true;
    ASSERT_TRUE(rig.processes->StartTransfer("UP-1", "", false, 0, true, true, recorder, error));
    recorder->insideStart = false;
    EXPECT_EQ(error, 0);
    EXPECT_EQ(rig.processes->State(), psUpload);
    EXPECT_TRUE(recorder->finished.empty());

    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_FALSE(recorder->calledInsideStart);
    EXPECT_EQ(recorder->finished[0].invokeId, "UP-1");
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(true)));
    EXPECT_EQ(stateInside, psUpload) << "the completion still sees the upload";
    EXPECT_EQ(rig.processes->State(), psIdle);
    // One step follows each request: 1 of 2 gives 50, 2 of 2 gives 100.
    EXPECT_EQ(recorder->progress, (std::vector<int32_t>{50, 100}));
    EXPECT_EQ(rig.channel->requests.size(), 2u);
    EXPECT_FALSE(a->transient.IsEmpty());
    EXPECT_FALSE(b->transient.IsEmpty());
}

// The start succeeds in each row and only the final Boolean differs. Response code 64 is forgiven
// for an optional element in an upload but not in a download, and code 16 is not forgiven even for
// an optional upload.
TEST_F(ProcessManagerTest, TransferResultFollowsTheAnswers)
{
    struct Case {
        const char* name;
        bool download;
        uint8_t responseCode;
        bool garbage;
        bool success;
        bool optional = false;
    };
    const Case cases[] = {
        {"upload answered", false, 0, false, true},
        {"upload, device error on a read", false, 64, false, false},  // the element got nothing
        {"upload, an optional parameter the device lacks", false, 64, false, true, true},
        {"upload, an optional parameter answered with another error", false, 16, false, false, true},
        {"download answered", true, 0, false, true},
        {"download refused by the device", true, 7, false, false},
        {"download of an optional parameter the device lacks", true, 64, false, false, true},
        {"upload with an unreadable answer", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.Connect();
        r.Add("A/", 128, 128, 3)->optional = c.optional;
        // Captures the row by reference, which holds because r.Run() finishes within the same pass
        // of the loop.
        r.channel->answer = [&](const fdt::HartRequest& q) {
            return c.garbage ? std::string("<nonsense")
                             : ScriptedChannel::Ok(q.commandNumber, {1, 2, 3, 4, 5}, c.responseCode);
        };
        auto rec = std::make_shared<Recorder>();
        int32_t error = -1;
        ASSERT_TRUE(r.processes->StartTransfer("T", "", c.download, 0, true, true, rec, error));
        r.Run();
        ASSERT_EQ(rec->finished.size(), 1u);
        EXPECT_TRUE(rec->finished[0].extra.SameAs(platform::Variant(c.success)));
        if (!c.success) {
            EXPECT_FALSE(r.processes->LastErrorText().empty());
        }
        EXPECT_EQ(r.processes->State(), psIdle);
    }
}

TEST_F(ProcessManagerTest, StartsAreRefusedWhileBusyOrOffline)
{
    rig.Add("A/", 128, 128, 3);
    rig.channel->answer = [](const fdt::HartRequest&) {
        return std::string();
    };  // keeps the first one running
    int32_t error = -1;
    ASSERT_TRUE(rig.processes->StartTransfer("T1", "", false, 0, true, true, recorder, error));
    // Gets the request of T1 out; the empty answer means no reply follows, so the upload is still
    // open when T2 is tried.
    rig.dispatcher->RunAll();
    EXPECT_FALSE(rig.processes->StartTransfer("T2", "", true, 0, true, true, recorder, error));
    EXPECT_EQ(error, peBusy);
    EXPECT_EQ(rig.processes->State(), psUpload);

    Rig offline;  // a channel, no connection
    offline.Add("A/", 128, 128, 3);
    EXPECT_FALSE(offline.processes->StartTransfer("T", "", false, 0, true, true, recorder, error));
    EXPECT_EQ(error, peNotConnected);
    offline.Add("Cmd/", -1, 129, 4);
    EXPECT_FALSE(offline.processes->ExecuteCommand("C", "Cmd/", recorder, error));
    EXPECT_EQ(error, peNotConnected);
    EXPECT_EQ(offline.processes->State(), psIdle);
    offline.Run();
    // Both rigs share this recorder. T1 is still open and the refused starts report through error
    // alone, so it holds nothing.
    EXPECT_TRUE(recorder->finished.empty());
}

TEST_F(ProcessManagerTest, ACommandRunsTheElementsWriteAndCanBeCancelled)
{
    auto cmd = rig.Add("Reset/", -1, 129, 4);
    // These bytes must turn up in the sent request as the hex text 8000000500.
    cmd->requestBytes = {0x80, 0x00, 0x00, 0x05, 0x00};
    rig.channel->answer = [](const fdt::HartRequest& r) {
        return ScriptedChannel::Ok(r.commandNumber, r.data);
    };
    int32_t error = -1;
    EXPECT_FALSE(rig.processes->ExecuteCommand("C0", "Missing/", recorder, error));
    EXPECT_EQ(error, peNoElement);
    rig.Add("Setting/", 3, 128, 3);  // a parameter, no command
    EXPECT_FALSE(rig.processes->ExecuteCommand("C0", "Setting/", recorder, error));
    EXPECT_EQ(error, peNotACommand);
    EXPECT_EQ(rig.processes->State(), psIdle);

    ASSERT_TRUE(rig.processes->ExecuteCommand("C1", "Reset/", recorder));
    EXPECT_EQ(rig.processes->State(), psCommand);
    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(true)));
    EXPECT_NE(rig.channel->requests[0].find("8000000500"), std::string::npos);

    // Cancelled before its request went out: it ends with False and sends nothing.
    ASSERT_TRUE(rig.processes->ExecuteCommand("C2", "Reset/", recorder));
    EXPECT_TRUE(rig.processes->CancelProcess("c2")) << "invoke ids compare without letter case";
    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 2u);
    // The completion carries the id as given at the start, not the lower-case spelling used to
    // cancel.
    EXPECT_EQ(recorder->finished[1].invokeId, "C2");
    EXPECT_TRUE(recorder->finished[1].extra.SameAs(platform::Variant(false)));
    EXPECT_EQ(rig.channel->requests.size(), 1u);
    // The process has ended, so its id is no longer known and a second cancel fails.
    EXPECT_FALSE(rig.processes->CancelProcess("C2", error));
    EXPECT_EQ(error, peUnknownProcess);
    EXPECT_EQ(rig.processes->State(), psIdle);
}

// A cancel cannot take back a request already sent: its answer is still read into A/, then the
// transfer ends with false and B/ is not asked.
TEST_F(ProcessManagerTest, CancelActionStopsATransferAfterTheTransactionOnTheWire)
{
    auto a = rig.Add("A/", 128, 128, 3);
    auto b = rig.Add("B/", 128, 128, 3);
    rig.channel->answer = [](const fdt::HartRequest& r) {
        return ScriptedChannel::Ok(r.commandNumber, {1, 2, 3, 4, 5});
    };
    int32_t error = -1;
    ASSERT_TRUE(rig.processes->StartTransfer("UP", "", false, 0, false, true, recorder, error));
    // Steps one item at a time, since running to the end would finish the transfer before the
    // cancel. The loop also ends when RunOne returns false, and the next assertion then catches
    // that no request went out.
    while (rig.channel->requests.empty() && rig.dispatcher->RunOne()) {
    }  // until the first request is on the wire
    ASSERT_EQ(rig.channel->requests.size(), 1u);
    EXPECT_TRUE(rig.processes->CancelAction("UP"));
    rig.Run();
    EXPECT_EQ(rig.channel->requests.size(), 1u);
    EXPECT_FALSE(a->transient.IsEmpty()) << "the answer on its way is still read";
    EXPECT_TRUE(b->transient.IsEmpty());
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(false)));
    EXPECT_FALSE(rig.processes->CancelAction("UP"));
}

// Nothing is run between the start and the release, so the completion is still outstanding when
// the manager goes. Whatever the dispatcher runs afterwards must cope with that and leave the
// recorder alone.
TEST_F(ProcessManagerTest, AReleasedManagerDeliversNothing)
{
    rig.Add("A/", 128, 128, 3);
    int32_t error = -1;
    ASSERT_TRUE(rig.processes->StartTransfer("UP", "", false, 0, false, true, recorder, error));
    ContextServices::Detach(rig.context);
    rig.processes.reset();
    rig.Run();
    EXPECT_TRUE(recorder->finished.empty());
}

}  // namespace
