/*
 * Drives a HartChannel against a simulated device and checks what a DTM would hear back. Requests
 * go in as XML, the channel posts its work to a ManualDispatcher, and nothing is answered until a
 * test runs that dispatcher; the answers land in RecordingEvents, where the tests parse them
 * again. A link has to be opened first, because its reference is the key to the later requests.
 * The paced tests add a fake clock, so there an answer also needs its modelled wire time to pass.
 * The last test exercises the transaction log alone, with its bounded memory and its complete
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "SimTestSupport.h"
#include "frame/host/HartChannel.h"
#include "platform/core/FakeClock.h"
#include "platform/core/FakeTimer.h"
#include "platform/core/ManualDispatcher.h"

namespace {

using namespace frame;
namespace Xml = fdt::HartCommunicationXml;

// One callback as it arrived. RecordingEvents fills it by position, so the order of the fields
// matters.
struct Received {
    std::string kind;
    // The id given with the request, which pairs an answer with it; empty for an abort, which
    // answers no request.
    std::string invokeId;
    // The response XML, except for an abort, where it holds the bare communication reference.
    std::string response;
};

// Stands in for the DTM's side of the link: it turns the four callbacks into one list, so a test
// can check their order across kinds.
class RecordingEvents : public fdt::IFdtCommunicationEvents {
public:
    void OnAbort(const std::string& reference) override { Add({"abort", "", reference}); }
    void OnConnectResponse(const std::string& id, const std::string& r) override { Add({"connect", id, r}); }
    void OnDisconnectResponse(const std::string& id, const std::string& r) override
    {
        Add({"disconnect", id, r});
    }
    void OnTransactionResponse(const std::string& id, const std::string& r) override
    {
        Add({"transaction", id, r});
    }

    std::vector<Received> received;
    // Optional hook run inside the callback, which lets a test issue a new request while an answer
    // is still being delivered.
    std::function<void(const Received&)> onReceive;

private:
    void Add(const Received& r)
    {
        // Stored before the hook runs, so the hook already finds its own event in the list. The
        // hook gets the caller's object and not the list element, so it stays valid even if the
        // list grows meanwhile.
        received.push_back(r);
        if (onReceive) onReceive(r);
    }
};

// Gives each test a fresh device, dispatcher and channel with no link open and no pacing: an
// exchange is complete as soon as its posted task has run.
class HartChannelTest : public ::testing::Test {
protected:
    void SetUp() override { channel = HartChannel::Create(device, dispatcher); }

    // Opens the link and runs its connect; returns the communication reference.
    std::string Connect()
    {
        // The reference is handed out when the request is accepted, before the device has been
        // asked anything. Connect therefore returns one even if the identification then fails; a
        // test that cares checks IsConnected as well.
        std::string reference = channel->ConnectRequest(events, "connect-1", Xml::BuildConnectRequest({0}));
        dispatcher->RunAll();
        // Drops the connect answer, so that the tests count from zero. The two log lines of
        // command 0 stay, which is why later log counts start at 2.
        events->received.clear();
        return reference;
    }

    // Returns whether the channel accepted the request, not whether the device answered. The data
    // is written as hex text, such as "36 B4 21 C0 00".
    bool Send(const std::string& reference, const std::string& id, int command, const std::string& data = "")
    {
        return channel->TransactionRequest(reference, id,
                                           Xml::BuildTransactionRequest({command, frametest::Bytes(data)}));
    }

    // Parses the newest event, so at least one must have arrived. An error answer fails the check
    // but yields an empty response, so the caller's next checks don't read a missing value.
    fdt::HartResponse LastResponse()
    {
        fdt::HartReply<fdt::HartResponse> reply =
            Xml::ParseTransactionResponse(events->received.back().response);
        EXPECT_TRUE(reply.value) << events->received.back().response;
        return reply.value.value_or(fdt::HartResponse{});
    }

    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<platform::ManualDispatcher> dispatcher = std::make_shared<platform::ManualDispatcher>();
    // The fixture's own hold on the callback; a test resets it to play a DTM that has gone away.
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    std::shared_ptr<HartChannel> channel;
};

TEST_F(HartChannelTest, ConnectIdentifiesTheDeviceAfterTheCallReturned)
{
    // Acceptance and result come separately: the call returns a reference at once, while the link
    // counts as connected only after the posted task has run.
    std::string reference = channel->ConnectRequest(events, "connect-1", Xml::BuildConnectRequest({0}));
    ASSERT_FALSE(reference.empty());
    EXPECT_TRUE(events->received.empty());
    EXPECT_FALSE(channel->IsConnected());
    dispatcher->RunAll();

    ASSERT_EQ(events->received.size(), 1u);
    EXPECT_EQ(events->received[0].kind, "connect");
    EXPECT_EQ(events->received[0].invokeId, "connect-1");
    fdt::HartReply<fdt::HartConnection> reply = Xml::ParseConnectResponse(events->received[0].response);
    ASSERT_TRUE(reply.value) << events->received[0].response;
    EXPECT_EQ(reply.value->communicationReference, reference);
    EXPECT_EQ(reply.value->manufacturerId, device->Identity().manufacturerId);
    EXPECT_EQ(reply.value->deviceTypeId, device->Identity().deviceTypeId);
    EXPECT_EQ(reply.value->deviceRevision, 2);
    EXPECT_EQ(reply.value->softwareRevision, 2);
    EXPECT_EQ(reply.value->deviceId, device->Identity().deviceId);
    EXPECT_TRUE(channel->IsConnected());
    // After the command number the RX line shows two status bytes, here 00 and 20, and then the
    // data. The 02 02 in the data are the device and software revisions checked above.
    EXPECT_EQ(channel->Log()->Lines(),
              (std::vector<std::string>{"TX 0", "RX 0 00 20 FE FC C5 05 05 02 02 08 00 2A 1F 03"}));

    EXPECT_EQ(channel->ConnectRequest(events, "connect-2", Xml::BuildConnectRequest({0})), "")
        << "one link at a time";
}

// A missing callback, a request without its content and text that is no XML are each refused by an
// empty reference. Nothing is queued, so the caller gets no answer later and has to look at the
// return value.
TEST_F(HartChannelTest, RefusedConnectRequests)
{
    EXPECT_EQ(channel->ConnectRequest(nullptr, "c", Xml::BuildConnectRequest({0})), "");
    EXPECT_EQ(channel->ConnectRequest(events, "c", "<FDT><ConnectRequest/></FDT>"), "");
    EXPECT_EQ(channel->ConnectRequest(events, "c", "garbage"), "");
    EXPECT_EQ(dispatcher->Pending(), 0u);
}

TEST_F(HartChannelTest, ConnectToAnEmptyAddressEndsWithACommunicationError)
{
    // The request itself is sound, so it is accepted; that nobody lives at address 3 shows only in
    // the answer.
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({3})).empty());
    dispatcher->RunAll();
    ASSERT_EQ(events->received.size(), 1u);
    fdt::HartReply<fdt::HartConnection> reply = Xml::ParseConnectResponse(events->received[0].response);
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->communicationError, "noResponse");
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_EQ(channel->Log()->Lines().back(), "RX 0 NO ANSWER");

    // Command 0 is tried four times before the connect fails.
    device->AddFault({SimFaultKind::Busy, 0, 4});
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0})).empty());
    dispatcher->RunAll();
    reply = Xml::ParseConnectResponse(events->received.back().response);
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->communicationError, "connectFailed");
    EXPECT_FALSE(Connect().empty()) << "a later connect works";
    // Needed beside the check on the reference, which would be non-empty even for a connect that
    // failed.
    EXPECT_TRUE(channel->IsConnected());
}

TEST_F(HartChannelTest, TransactionAnswersOnlyAfterTheStartingCallReturned)
{
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t-1", 128, "36 B4 21 C0 00"));
    EXPECT_TRUE(events->received.empty());
    EXPECT_EQ(dispatcher->Pending(), 1u);

    // An answer that starts the next request gets that one's answer in a later task, not nested.
    events->onReceive = [&](const Received& r) {
        // The hook also runs for the answer to t-2; without this test on the id, each answer would
        // start another request.
        if (r.invokeId == "t-1") {
            EXPECT_TRUE(Send(reference, "t-2", 12));
            // Still one event right after the nested request: had the channel answered inside the
            // call, t-2 would already be in the list.
            EXPECT_EQ(events->received.size(), 1u);
        }
    };
    // Runs a single task, so the exchange started by the hook stays queued and the state between
    // the two answers can be checked.
    EXPECT_TRUE(dispatcher->RunOne());
    ASSERT_EQ(events->received.size(), 1u);
    EXPECT_EQ(events->received[0].invokeId, "t-1");
    fdt::HartResponse r = LastResponse();
    EXPECT_EQ(r.commandNumber, 128);
    EXPECT_EQ(r.responseCode, 0);
    // The data starts after the two status bytes: the log shows this same reply as 00 00 36 B4 and
    // so on.
    EXPECT_EQ(frametest::Hex(r.data), "36 B4 21 01 08 46 54 2D 31 30 31 20 20");

    dispatcher->RunAll();
    ASSERT_EQ(events->received.size(), 2u);
    EXPECT_EQ(events->received[1].invokeId, "t-2");
    EXPECT_EQ(LastResponse().commandNumber, 12);
}

TEST_F(HartChannelTest, TransactionsAreLoggedAndTimed)
{
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t", 128, "36 B4 21 C0 00"));
    dispatcher->RunAll();
    const std::vector<std::string>& lines = channel->Log()->Lines();
    // Two lines for the connect and two for the read, a TX and an RX each.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "TX 128 36 B4 21 C0 00");
    EXPECT_EQ(lines[3], "RX 128 00 00 36 B4 21 01 08 46 54 2D 31 30 31 20 20");
    // The identification counts as a transaction too, so one connect and one read make 2, and its
    // wire time is part of the sum.
    EXPECT_EQ(channel->Transactions(), 2u);
    EXPECT_EQ(channel->TotalWireTime().bits, 398 + 552) << "command 0 short frame plus one OBX read";
}

// Separates two kinds of failure. A request that can't be parsed or gets no reply ends in a
// communication error, while a command the device rejects is a normal answer with a response code
// and no data.
TEST_F(HartChannelTest, BadRequestsEndWithTheRightError)
{
    const std::string reference = Connect();
    // Malformed XML never reaches the wire.
    ASSERT_TRUE(
        channel->TransactionRequest(reference, "bad", "<FDT><DataExchangeRequest commandNumber='1'>"));
    dispatcher->RunAll();
    fdt::HartReply<fdt::HartResponse> bad = Xml::ParseTransactionResponse(events->received.back().response);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->communicationError, "invalidRequest");
    EXPECT_FALSE(bad.error->description.empty());
    EXPECT_EQ(channel->Log()->Lines().size(), 2u);

    const struct {
        int command;
        const char* data;
        uint8_t code;
    } cases[] = {{128, "36 B4", 5}, {99, "", 64}, {17, "00", 5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Send(reference, "t", c.command, c.data));
        dispatcher->RunAll();
        fdt::HartResponse r = LastResponse();
        EXPECT_EQ(r.commandNumber, c.command);
        EXPECT_EQ(r.responseCode, c.code) << "command " << c.command;
        EXPECT_TRUE(r.data.empty());
    }

    // One fault for command 12 only, so the request below goes unanswered and the device is back
    // to normal afterwards.
    device->AddFault({SimFaultKind::NoAnswer, 12, 1});
    ASSERT_TRUE(Send(reference, "silent", 12));
    dispatcher->RunAll();
    fdt::HartReply<fdt::HartResponse> silent =
        Xml::ParseTransactionResponse(events->received.back().response);
    ASSERT_TRUE(silent.error);
    EXPECT_EQ(silent.error->communicationError, "noResponse");
    EXPECT_EQ(channel->Log()->Lines().back(), "RX 12 NO ANSWER");
    EXPECT_TRUE(channel->IsConnected()) << "a silent device does not end the link";
}

// Unlike the connect, which repeats command 0 itself, a transaction is sent once. Two busy faults
// therefore reach the caller as two answers with code 32, and the third request gets 0.
TEST_F(HartChannelTest, BusyAnswersArePassedOnAsTheDeviceGivesThem)
{
    const std::string reference = Connect();
    device->AddFault({SimFaultKind::Busy, 128, 2});
    std::vector<int> codes;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Send(reference, "t", 128, "36 B4 21 C0 00"));
        dispatcher->RunAll();
        codes.push_back(LastResponse().responseCode);
    }
    EXPECT_EQ(codes, (std::vector<int>{32, 32, 0})) << "the channel itself repeats nothing";
}

TEST_F(HartChannelTest, RequestsOnAnUnknownOrClosedLinkAreRefused)
{
    // An empty reference must not match the state before any connect, when there is no link to
    // compare with.
    EXPECT_FALSE(Send("", "t", 0));
    const std::string reference = Connect();
    EXPECT_FALSE(Send("other", "t", 0));
    EXPECT_FALSE(channel->DisconnectRequest("other", "d"));
    EXPECT_FALSE(channel->AbortRequest("other"));
    // A refused request leaves no task behind, so no answer follows for it.
    EXPECT_EQ(dispatcher->Pending(), 0u);
    EXPECT_TRUE(channel->IsConnected());
}

TEST_F(HartChannelTest, DisconnectAnswersAfterTheRequestsBeforeIt)
{
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t-1", 12));
    ASSERT_TRUE(channel->DisconnectRequest(reference, "d-1"));
    // The link is closing from the moment the disconnect is accepted, although neither t-1 nor the
    // disconnect has run yet.
    EXPECT_FALSE(Send(reference, "t-2", 12)) << "no new requests once the link is closing";
    EXPECT_FALSE(channel->DisconnectRequest(reference, "d-2"));
    dispatcher->RunAll();
    ASSERT_EQ(events->received.size(), 2u);
    EXPECT_EQ(events->received[0].invokeId, "t-1");
    EXPECT_EQ(events->received[1].kind, "disconnect");
    EXPECT_EQ(events->received[1].invokeId, "d-1");
    fdt::HartReply<std::string> reply = Xml::ParseDisconnectResponse(events->received[1].response);
    ASSERT_TRUE(reply.value);
    EXPECT_EQ(*reply.value, reference);
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_FALSE(Send(reference, "t-3", 12));
}

// The two ways to end a link at once differ in who hears of it: AbortRequest comes from the DTM
// and stays silent, while Abort comes from the frame and is reported through OnAbort. Both drop
// the queued requests.
TEST_F(HartChannelTest, AbortDropsPendingAnswers)
{
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t-1", 12));
    ASSERT_TRUE(channel->AbortRequest(reference));
    dispatcher->RunAll();
    EXPECT_TRUE(events->received.empty()) << "the DTM asked for the abort: no answers, no OnAbort";
    EXPECT_EQ(channel->Log()->Lines().size(), 2u) << "the dropped request never reached the wire";

    const std::string second = Connect();
    ASSERT_TRUE(Send(second, "t-2", 12));
    ASSERT_TRUE(channel->Abort());
    // The notice is posted like an answer, so it doesn't reach the DTM inside the frame's call.
    EXPECT_TRUE(events->received.empty());
    dispatcher->RunAll();
    ASSERT_EQ(events->received.size(), 1u);
    EXPECT_EQ(events->received[0].kind, "abort");
    EXPECT_EQ(events->received[0].response, second);
    // With the link gone there is nothing left to abort.
    EXPECT_FALSE(channel->Abort());
}

TEST_F(HartChannelTest, VanishedChannelTellsTheDtmAndDropsItsWork)
{
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t-1", 12));
    // Lets go of the channel while t-1 is still queued. Dispatcher and callback live on in the
    // fixture, so the task can still run, and it must neither touch the channel nor produce an
    // answer.
    channel.reset();
    dispatcher->RunAll();
    ASSERT_EQ(events->received.size(), 1u);
    EXPECT_EQ(events->received[0].kind, "abort");
    EXPECT_EQ(events->received[0].response, reference);
}

TEST_F(HartChannelTest, AnswersForADeadCallbackAreDropped)
{
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t-1", 12));
    events.reset();
    // The one queued task runs to its end: it talks to the device and logs both lines, 2 + 2 = 4,
    // before it finds no receiver.
    EXPECT_EQ(dispatcher->RunAll(), 1u);
    EXPECT_EQ(channel->Log()->Lines().size(), 4u) << "the exchange ran; only its answer had nobody to go to";
}

TEST_F(HartChannelTest, LogFileHoldsTheSameLines)
{
    const char* base = std::getenv("CORVEX_TEST_TMP");
    std::filesystem::path folder =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
        "hartchannel-log";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "traffic.log").string();
    auto log = std::make_shared<TransactionLog>();
    std::string error;
    ASSERT_TRUE(log->OpenFile(path, error)) << error;
    // Replaces the channel from SetUp, because the log is handed over on creation.
    channel = HartChannel::Create(device, dispatcher, log);
    const std::string reference = Connect();
    ASSERT_TRUE(Send(reference, "t", 48));
    dispatcher->RunAll();

    // Read while the log still has the file open, so each line must have been written out by now
    // and not wait in a buffer.
    std::ifstream in(path);
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);) fileLines.push_back(line);
    EXPECT_EQ(fileLines, log->Lines());
    EXPECT_EQ(fileLines.size(), 4u);
    std::filesystem::remove_all(folder);

    TransactionLog other;
    // OpenFile creates no missing folders; it reports the failure by its return value and the
    // error text.
    EXPECT_FALSE(other.OpenFile((folder / "no" / "such" / "folder.log").string(), error));
    EXPECT_FALSE(error.empty());
}

// Paced, the channel answers when the modelled wire time has passed on its timers, one exchange at a
// time, and nothing runs on the loop meanwhile.
class PacedHartChannelTest : public HartChannelTest {
protected:
    void SetUp() override
    {
        // The base has to create the channel first. Pacing is set before any request, so the
        // connect is timed as well.
        HartChannelTest::SetUp();
        channel->PaceWith(std::make_shared<platform::FakeTimerFactory>(clock));
    }

    // Advances the clock 1 ms at a time and runs what was posted; the time (since the call) at which
    // the number of answers reached `count`, or -1.
    int64_t AnsweredAt(size_t count, int64_t limit = 5000)
    {
        for (int64_t t = 0; t <= limit; ++t) {
            dispatcher->RunAll();
            if (events->received.size() >= count) return t;
            EXPECT_EQ(dispatcher->Pending(), 0u) << "work spins while the answer is on the wire";
            clock->Advance(1);
        }
        return -1;
    }

    // Shared by the channel's timers and, in one test, by the device, so that both see the same
    // time.
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
};

// The times follow from 1200 bits per second, rounded up to the clock's 1 ms step: 398 bits take
// 331.7 ms and show at 332, and 552 bits take exactly 460.
TEST_F(PacedHartChannelTest, AnswersComeAfterTheirWireTimeOneExchangeAtATime)
{
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0})).empty());
    // Command 0 in short frames: 398 bit times, 331.7 ms.
    EXPECT_EQ(AnsweredAt(1), 332);
    EXPECT_TRUE(channel->IsConnected());
    const std::string reference =
        Xml::ParseConnectResponse(events->received[0].response).value->communicationReference;
    events->received.clear();

    // Three OBX reads sent at once take 552 bit times (460 ms) each, one after the other.
    for (const char* id : {"t-1", "t-2", "t-3"}) ASSERT_TRUE(Send(reference, id, 128, "36 B4 21 C0 00"));
    // The reads queue up, so each one starts when the one before has been answered. Sent in
    // parallel, the second and third would show up at 0 here instead of 460.
    EXPECT_EQ(AnsweredAt(1), 460);
    EXPECT_EQ(AnsweredAt(2), 460);
    EXPECT_EQ(AnsweredAt(3), 460);
    EXPECT_EQ(events->received[2].invokeId, "t-3");
    EXPECT_FALSE(channel->OnTheWire());
    EXPECT_EQ(channel->TotalWireTime().bits, 398 + 3 * 552);
}

// The link is open only once the answer to the connect has arrived, and stays until the answer to
// the disconnect has: the frame's menu offers what the link really allows.
TEST_F(PacedHartChannelTest, TheLinkStateChangesWhenTheAnswerArrivesNotWhenTheExchangeStarts)
{
    const std::string reference = channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0}));
    ASSERT_FALSE(reference.empty());
    // Starts the exchange without moving the clock, which freezes the test in the middle of the
    // identification.
    dispatcher->RunAll();
    ASSERT_TRUE(channel->OnTheWire());
    EXPECT_FALSE(channel->IsConnected()) << "the identification is still on the wire";
    ASSERT_EQ(AnsweredAt(1), 332);
    EXPECT_TRUE(channel->IsConnected());

    // The disconnect waits behind a read on the wire.
    ASSERT_TRUE(Send(reference, "t", 128, "36 B4 21 C0 00"));
    dispatcher->RunAll();
    ASSERT_TRUE(channel->DisconnectRequest(reference, "d"));
    ASSERT_TRUE(channel->OnTheWire());
    // Closing shows at once in IsConnected, but the reference stays until the disconnect is
    // answered; that is what keeps the new connect below from being accepted.
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_EQ(channel->CommunicationReference(), reference) << "no new connect while the old link ends";
    EXPECT_TRUE(channel->ConnectRequest(events, "c2", Xml::BuildConnectRequest({0})).empty());
    // Three events in all, as the list wasn't cleared: the connect, the read and the disconnect.
    // Only their arrival matters here, since -1 would mean the limit ran out.
    ASSERT_GE(AnsweredAt(3), 0);
    EXPECT_TRUE(channel->CommunicationReference().empty());
    EXPECT_FALSE(channel->ConnectRequest(events, "c3", Xml::BuildConnectRequest({0})).empty());
}

TEST_F(PacedHartChannelTest, ASilentDeviceAnswersWithAnErrorAfterTheMastersTimeout)
{
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0})).empty());
    ASSERT_EQ(AnsweredAt(1), 332);
    const std::string reference =
        Xml::ParseConnectResponse(events->received[0].response).value->communicationReference;
    events->received.clear();
    device->AddFault({SimFaultKind::NoAnswer, 128, 1});
    ASSERT_TRUE(Send(reference, "t", 128, "36 B4 21 C0 00"));
    // The request (19 characters) and the master's 300 ms wait: 569 bit times, 474.2 ms.
    EXPECT_EQ(AnsweredAt(1), 475);
    fdt::HartReply<fdt::HartResponse> reply = Xml::ParseTransactionResponse(events->received[0].response);
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->communicationError, "noResponse");
}

TEST_F(PacedHartChannelTest, AnAnswerOnTheWireGoesWithTheLinkOrTheChannel)
{
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0})).empty());
    ASSERT_EQ(AnsweredAt(1), 332);
    std::string reference =
        Xml::ParseConnectResponse(events->received[0].response).value->communicationReference;
    events->received.clear();

    // The frame drops the link while an answer is on the wire: the DTM hears OnAbort only.
    ASSERT_TRUE(Send(reference, "t-1", 128, "36 B4 21 C0 00"));
    ASSERT_TRUE(Send(reference, "t-2", 12));
    // Used only to let time pass: 101 of the 460 ms go by, so t-1 is still on the wire and t-2
    // waits behind it.
    AnsweredAt(1, 100);
    ASSERT_TRUE(channel->OnTheWire());
    ASSERT_TRUE(channel->Abort());
    // Ten events can't come, so this runs the full 2 seconds, long enough for a forgotten timer to
    // deliver its answer.
    AnsweredAt(10, 2000);
    ASSERT_EQ(events->received.size(), 1u);
    EXPECT_EQ(events->received[0].kind, "abort");
    EXPECT_FALSE(channel->OnTheWire());

    // The channel goes away while an answer is on the wire: no answer, no timer left behind.
    events->received.clear();
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0})).empty());
    ASSERT_EQ(AnsweredAt(1), 332);
    // The new link has its own answer to the connect, so the reference is read again and not
    // carried over from the aborted link.
    reference = Xml::ParseConnectResponse(events->received[0].response).value->communicationReference;
    events->received.clear();
    ASSERT_TRUE(Send(reference, "t-3", 128, "36 B4 21 C0 00"));
    AnsweredAt(1, 100);
    channel.reset();
    AnsweredAt(10, 2000);
    ASSERT_EQ(events->received.size(), 1u);
    EXPECT_EQ(events->received[0].kind, "abort");
}

TEST_F(PacedHartChannelTest, TheDevicesClockCountsThePacedWireTimeOnce)
{
    device->AttachClock(clock);
    ASSERT_FALSE(channel->ConnectRequest(events, "c", Xml::BuildConnectRequest({0})).empty());
    // Taken after the request but before the clock moves, so the difference is the time of the
    // exchange alone.
    const int64_t before = device->NowMs();
    ASSERT_EQ(AnsweredAt(1), 332);
    EXPECT_EQ(device->NowMs() - before, 332) << "the clock's time, not the clock's and the wire's";
    // Going back to unpaced must not add the wire time that the clock has already counted.
    channel->PaceWith(nullptr);
    EXPECT_EQ(device->NowMs() - before, 332);
}

}  // namespace

// Checks that a long session trims the lines in memory but neither the count of logged lines nor
// the file. TransactionLog is found without its namespace because the using directive inside the
// unnamed namespace also reaches the code after it.
TEST(TransactionLogTest, MemoryKeepsTheLatestLinesOfALongSessionAndTheFileKeepsThemAll)
{
    const char* base = std::getenv("CORVEX_TEST_TMP");
    const std::filesystem::path folder =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
        "transaction-log-cap";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "traffic.log").string();
    TransactionLog log;
    std::string error;
    ASSERT_TRUE(log.OpenFile(path, error)) << error;
    // Ten lines more than memory keeps, so at least one trim must happen.
    const size_t total = TransactionLog::kLinesKept + 10;
    // Marks taken along the way: at the start, just before the trim, and after it.
    const size_t markAt[] = {0, TransactionLog::kLinesKept - 3, TransactionLog::kLinesKept + 4};
    std::map<size_t, size_t> marks;
    for (size_t i = 0; i < total; ++i) {
        // A mark is the number of lines logged so far, taken before line i is added. It counts
        // from the start of the session and is no index into the kept lines, so it stays valid
        // after a trim.
        if (std::find(std::begin(markAt), std::end(markAt), i) != std::end(markAt)) marks[i] = log.Logged();
        // Each line carries its own number modulo 256, by which the checks below tell which lines
        // survived.
        log.NoAnswer(static_cast<uint8_t>(i % 256));
    }
    EXPECT_EQ(log.Logged(), total);

    const std::vector<std::string>& lines = log.Lines();
    EXPECT_LE(lines.size(), TransactionLog::kLinesKept);
    // A trim may drop a block of old lines at once, but at least nine tenths of the limit must
    // remain.
    EXPECT_GE(lines.size(), TransactionLog::kLinesKept * 9 / 10);
    EXPECT_EQ(lines.back(), "RX " + std::to_string((total - 1) % 256) + " NO ANSWER");
    // The oldest kept line has the number total - lines.size(), which shows that the lines were
    // dropped from the front without gaps at either end.
    EXPECT_EQ(lines.front(), "RX " + std::to_string((total - lines.size()) % 256) + " NO ANSWER");
    // The lines since a mark are those logged after it, as far as they are kept.
    for (const auto& [at, mark] : marks) {
        SCOPED_TRACE("mark at line " + std::to_string(at));
        const std::vector<std::string> since = log.LinesSince(mark);
        // The mark at kLinesKept + 4 has 6 lines after it, since the total is kLinesKept + 10. The
        // mark at 0 has more than memory holds, so it gets just the kept lines.
        EXPECT_EQ(since.size(), std::min(total - at, lines.size()));
        ASSERT_FALSE(since.empty());
        EXPECT_EQ(since.front(),
                  "RX " + std::to_string(std::max(at, total - lines.size()) % 256) + " NO ANSWER");
    }
    // A mark taken now has nothing after it, which gives an empty list.
    EXPECT_TRUE(log.LinesSince(log.Logged()).empty());
    std::ifstream in(path);
    size_t fileLines = 0;
    for (std::string line; std::getline(in, line);) ++fileLines;
    EXPECT_EQ(fileLines, total);
    std::filesystem::remove_all(folder);
}
