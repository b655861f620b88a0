/*
 * Drives the runtime's request list, communication manager and process manager over a HART channel
 * to a simulated device, with a small test model in place of a real one. Most exchanges go through
 * Read, which opens the connection, queues elements, runs the dispatcher by hand and returns the
 * completion's extra. The tests then compare that result with the element's own status and with
 * the number of requests the channel logged. Together they separate answers of the device, which
 * leave the exchange result at 0, from link faults, which end it with an error code.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "frame/host/HartChannel.h"
#include "runtime/RequestList.h"
#include "tests/support/LogMark.h"
#include "tests/runtime/ExchangeTestSupport.h"

namespace {

using namespace runtime;
using runtime::exchangetest::Recorder;
using runtime::exchangetest::TestElement;
using runtime::exchangetest::TestModel;

// The runtime on the frame's HART channel to the simulated Corvex.
class RuntimeExchangeTest : public ::testing::Test {
protected:
    RuntimeExchangeTest()
    {
        context.Init(nullptr, model, validator, nullptr);
        // The order is fixed by what each step takes: the process manager needs the communication
        // manager, and Attach needs both.
        comm = CommunicationManager::Create(context, dispatcher);
        processes = ProcessManager::Create(context, comm);
        ContextServices::Attach(context, comm, processes);
        channel = frame::HartChannel::Create(device, dispatcher);
        // The channel is only handed over here, not connected; tests open the link themselves or
        // through Read.
        comm->SetCommunication(channel);
        tag = Add("Tag/", "36 B4 21 C0 00");
        descriptor = Add("Descriptor/", "36 B6 21 C0 00");
        list.Init(context);
    }
    ~RuntimeExchangeTest() override { ContextServices::Detach(context); }

    std::shared_ptr<TestElement> Add(const std::string& name, const std::string& request)
    {
        // Elements added here share command 128 and differ in their request bytes, so Sent(128)
        // counts the requests of all of them together.
        auto e = std::make_shared<TestElement>(name, 128, 128);
        e->requestBytes = frametest::Bytes(request);
        context.Parameters().Add(e);
        return e;
    }

    // Reads the elements in one exchange; returns the completion's extra.
    platform::Variant Read(std::initializer_list<std::shared_ptr<TestElement>> elements)
    {
        // Read may be called several times in a test; opening is expected to give 0 on an already
        // open connection as well.
        EXPECT_EQ(list.OpenConnection(), 0);
        // Drops the elements of an earlier Read, which would otherwise be sent again and upset the
        // request counts.
        list.ClearRequests();
        for (const auto& e : elements) list.AddRequest(e, false);
        // The recorder keeps the completions of earlier reads, so the checks compare with this
        // count and not with zero.
        const size_t before = recorder->finished.size();
        EXPECT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
        EXPECT_EQ(recorder->finished.size(), before) << "completion inside the starting call";
        dispatcher->RunAll(5000);
        // Work still queued would mean that RunAll stopped before the exchange was over.
        EXPECT_EQ(dispatcher->Pending(), 0u) << "the exchange did not come to an end";
        EXPECT_EQ(recorder->finished.size(), before + 1);
        // The EXPECTs above do not leave the function, so an empty recorder can reach this line
        // and must not be asked for its last entry.
        return recorder->finished.empty() ? platform::Variant() : recorder->finished.back().extra;
    }

    // The requests of `command` the channel has sent.
    size_t Sent(uint8_t command) const { return testsupport::LogMark(*channel->Log(), 0).Requests(command); }

    // Queued work runs only when a test calls RunAll or RunOne, which lets a test look at the
    // state between two steps.
    std::shared_ptr<platform::ManualDispatcher> dispatcher = std::make_shared<platform::ManualDispatcher>();
    std::shared_ptr<frame::SimulatedDevice> device = std::make_shared<frame::SimulatedDevice>();
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
    std::shared_ptr<ConnectionValidator> validator = std::make_shared<ConnectionValidator>();
    DTMContext context;
    std::shared_ptr<CommunicationManager> comm;
    std::shared_ptr<ProcessManager> processes;
    std::shared_ptr<frame::HartChannel> channel;
    std::shared_ptr<TestElement> tag;
    std::shared_ptr<TestElement> descriptor;
    // Declared after the context it is initialised with, so it is destroyed before it.
    RequestList list;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(RuntimeExchangeTest, AnObjectReadComesBackWithItsHeaderAndData)
{
    validator->SetEnabled(true);
    int validated = 0;
    // The handler leaves the bool untouched, which lets the connection stand; setting it to true
    // would refuse the device.
    auto c = validator->ConnectionIsValidated.Connect([&](bool&) { ++validated; });
    EXPECT_TRUE(Read({tag, descriptor}).SameAs(platform::Variant(int32_t{0})));
    // Validation belongs to the connection, so it happens once although two elements are read.
    EXPECT_EQ(validated, 1);
    EXPECT_TRUE(validator->ManufacturerId().SameAs(platform::Variant(int32_t{252})));
    EXPECT_TRUE(validator->DeviceTypeId().SameAs(platform::Variant(int32_t{197})));
    EXPECT_EQ(comm->State(), csConnected);

    const auto* bytes = tag->transient.Get<platform::ByteArray>();
    // Get yields a null pointer if the value is of another type, so this has to stop the test
    // before the bytes are used.
    ASSERT_NE(bytes, nullptr);
    // Five header bytes come first and then eight bytes of text; the fifth, 08, matches that
    // length. The first three repeat those of the request.
    EXPECT_EQ(frametest::Hex(bytes->data), "36 B4 21 01 08 46 54 2D 31 30 31 20 20");  // "FT-101  "
    EXPECT_EQ(tag->CommError(), 0);
    EXPECT_EQ(tag->status & 0xF00000, 0);
    EXPECT_FALSE(descriptor->transient.IsEmpty());
    EXPECT_EQ(Sent(128), 2u);
}

TEST_F(RuntimeExchangeTest, BusyAnswersOfTheDeviceAreRepeatedAsTheModelAsks)
{
    device->AddFault({frame::SimFaultKind::Busy, 128, 3});
    EXPECT_TRUE(Read({tag}).SameAs(platform::Variant(int32_t{0})));
    // Three busy answers and the good one: 3 + 1 = 4 requests.
    EXPECT_EQ(Sent(128), 4u);
    EXPECT_EQ(tag->status & 0xF00000, 0) << "the fourth answer stands";

    device->AddFault({frame::SimFaultKind::Busy, 128, -1});
    EXPECT_TRUE(Read({tag}).SameAs(platform::Variant(int32_t{0})));
    // Sent counts from the start of the log, so the four requests of the first part are included:
    // 4 + 7 = 11.
    EXPECT_EQ(Sent(128), 4u + 7u) << "six repeats, then the busy answer stands";
    EXPECT_EQ(tag->status & 0xF00000, 0x200000);
    EXPECT_EQ(tag->CommError(), 0);
}

TEST_F(RuntimeExchangeTest, FaultsOfTheLinkEndTheExchangeWithACommunicationError)
{
    comm->SetRetryCount(2);
    device->AddFault({frame::SimFaultKind::NoAnswer, 128, -1});
    EXPECT_TRUE(Read({tag, descriptor}).SameAs(platform::Variant(int32_t{ceNoAnswer})));
    EXPECT_EQ(tag->CommError(), ceNoAnswer);
    // The descriptor uses the same command, so a count of 3 also shows that it was not tried after
    // the tag had failed. Trying both would have given 6.
    EXPECT_EQ(Sent(128), 3u) << "the first attempt and RetryCount repeats";
    EXPECT_TRUE(descriptor->transient.IsEmpty());
    EXPECT_NE(list.LastErrorText().find("did not answer"), std::string::npos) << list.LastErrorText();
    // The fault has no limit and would also spoil the reads that follow.
    device->ClearFaults();

    // The fault lasts for a single answer. Two repeats are still allowed, yet the exchange ends
    // with ceBadResponse, so a short answer is not asked for again; a repeat would have met a good
    // answer.
    device->AddFault({frame::SimFaultKind::ShortResponse, 128, 1, 0, 3});
    EXPECT_TRUE(Read({tag}).SameAs(platform::Variant(int32_t{ceBadResponse})));
    EXPECT_EQ(tag->CommError(), ceBadResponse);
    EXPECT_NE(list.LastErrorText().find("fewer than the 5 bytes"), std::string::npos) << list.LastErrorText();

    // The next good answer clears the error again.
    EXPECT_TRUE(Read({tag}).SameAs(platform::Variant(int32_t{0})));
    EXPECT_EQ(tag->CommError(), 0);
}

TEST_F(RuntimeExchangeTest, ACommandTheDeviceDoesNotKnowIsItsAnswerNotALinkFault)
{
    auto unknown = std::make_shared<TestElement>("Unknown/", 200, -1);
    context.Parameters().Add(unknown);
    // The exchange itself counts as successful, because the device did answer; the refusal shows
    // only in the element's status and the error text.
    EXPECT_TRUE(Read({unknown}).SameAs(platform::Variant(int32_t{0})));
    EXPECT_EQ(unknown->CommError(), 0);
    EXPECT_NE(unknown->status & 0xF00000, 0) << "the data model records the device's response code";
    EXPECT_NE(list.LastErrorText().find("response code 64"), std::string::npos) << list.LastErrorText();
}

TEST_F(RuntimeExchangeTest, AVanishedChannelEndsTheExchangeAndTheConnection)
{
    // Read cannot be used here, as it runs the exchange to its end and this test has to break in
    // halfway.
    ASSERT_EQ(list.OpenConnection(), 0);
    dispatcher->RunAll();
    ASSERT_TRUE(comm->IsConnected());
    list.AddRequest(tag, false);
    list.AddRequest(descriptor, false);
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, false), 0);
    // Steps until the first object request is logged, so the channel disappears with the exchange
    // under way. The loop also ends when the queue is empty, and so cannot hang.
    while (Sent(128) == 0 && dispatcher->RunOne()) {
    }
    // Sent must not be called after this, since it dereferences the channel.
    channel.reset();  // the frame drops the channel with the link open
    dispatcher->RunAll(5000);
    EXPECT_EQ(dispatcher->Pending(), 0u);
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{ceNotConnected})));
    // The error reaches the second element too, not only the completion.
    EXPECT_EQ(descriptor->CommError(), ceNotConnected);
    EXPECT_FALSE(comm->IsActive());
    EXPECT_EQ(comm->State(), csDisconnected);
    EXPECT_FALSE(list.LastErrorText().empty());
}

TEST_F(RuntimeExchangeTest, AnUploadOfTheDataSetRunsAfterTheCallAndReportsSuccess)
{
    comm->Connect();
    dispatcher->RunAll();
    int32_t error = -1;
    ASSERT_TRUE(processes->StartTransfer("UP", "", false, 0, true, true, recorder, error));
    // Starting the transfer only queues it; nothing may be sent inside the caller's call.
    EXPECT_EQ(Sent(128), 0u);
    dispatcher->RunAll(5000);
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(true)));
    EXPECT_EQ(Sent(128), 2u);
    EXPECT_EQ(processes->State(), psIdle);

    // The frame releases the communication: the disconnect completes later.
    ASSERT_TRUE(comm->PrepareToRelease("REL", recorder));
    dispatcher->RunAll();
    ASSERT_EQ(recorder->finished.size(), 2u);
    // The invoke id tells this completion from that of the upload, which went to the same
    // recorder.
    EXPECT_EQ(recorder->finished[1].invokeId, "REL");
    EXPECT_FALSE(comm->IsActive());
    EXPECT_FALSE(channel->IsConnected());
}

}  // namespace
