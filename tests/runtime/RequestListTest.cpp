/*
 * Drives request lists through whole exchanges: a list is initialised with a context, filled with
 * elements and executed with a callback, and its requests then go out through the scripted
 * channel. The starting call only accepts or refuses the work with its return code; the outcome
 * comes later, as a value passed to the callback and, for communication errors, in the element's
 * status as well. The tests therefore run the dispatcher between starting and checking. Some begin
 * with the link open, others open it through the list to cover waiting, sharing, refusal and
 * closing.
 */
#include <gtest/gtest.h>

#include "ExchangeTestSupport.h"
#include "runtime/RequestList.h"

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

class RequestListTest : public ::testing::Test {
protected:
    // With the link already up, a test can execute a list without calling OpenConnection first.
    void SetUp() override { rig.Connect(); }

    // Starts the list with `recorder` and notes that the call itself delivered nothing.
    int32_t Execute(RequestList& list, const std::shared_ptr<Recorder>& recorder, bool progress = false,
                    bool stopOnError = true)
    {
        // Compared with the earlier count instead of zero, because some tests run a list several
        // times with one recorder.
        const size_t before = recorder->finished.size();
        recorder->insideStart = true;
        const int32_t error = list.ExecuteDataExchangeRequests(recorder, progress, stopOnError);
        recorder->insideStart = false;
        EXPECT_EQ(recorder->finished.size(), before) << "completion delivered inside the starting call";
        return error;
    }

    Rig rig;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Follows one exchange in full: the element's request bytes leave as hex text, and the data bytes
// of the answer arrive whole in transient. Success reaches the callback as the integer 0, not as a
// Boolean.
TEST_F(RequestListTest, CompletionArrivesOnlyAfterTheStartingCallReturned)
{
    auto flow = rig.Add("Flow/", 128);
    flow->requestBytes = {0x36, 0xB4, 0x21, 0xC0, 0x00};
    rig.channel->answer = [](const fdt::HartRequest& r) {
        return ScriptedChannel::Ok(r.commandNumber, {0x36, 0xB4, 0x21, 0x01, 0x02, 0xAB, 0xCD});
    };
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(list.OpenConnection(), 0);
    ASSERT_EQ(list.AddRequest(flow, false), 0);
    ASSERT_EQ(Execute(list, recorder), 0);
    EXPECT_TRUE(rig.channel->requests.empty()) << "nothing goes out inside the starting call";

    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_FALSE(recorder->calledInsideStart);
    EXPECT_EQ(recorder->finished[0].invokeId, list.LastInvokeId());
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{0})));
    ASSERT_EQ(rig.channel->requests.size(), 1u);
    EXPECT_NE(rig.channel->requests[0].find("36B421C000"), std::string::npos) << rig.channel->requests[0];
    EXPECT_TRUE(flow->transient.SameAs(platform::Variant::Bytes({0x36, 0xB4, 0x21, 0x01, 0x02, 0xAB, 0xCD})));
}

// Two lists on one context issue ids side by side. A list must go on recognising its earlier
// exchanges, not just the latest, and turn down those of its neighbour.
TEST_F(RequestListTest, IsOwnInvokeIdKnowsEveryExchangeOfTheListAndNoOther)
{
    auto e = rig.Add("Flow/");
    RequestList list;
    RequestList other;
    list.Init(rig.context);
    other.Init(rig.context);
    list.AddRequest(e, false);
    other.AddRequest(e, false);

    ASSERT_EQ(Execute(list, recorder), 0);
    const std::string first = list.LastInvokeId();
    rig.Run();
    ASSERT_EQ(Execute(list, recorder), 0);
    const std::string second = list.LastInvokeId();
    ASSERT_EQ(Execute(other, recorder), 0);
    const std::string foreign = other.LastInvokeId();
    rig.Run();

    EXPECT_NE(first, second);
    EXPECT_TRUE(list.IsOwnInvokeId(first)) << "an older exchange of the same list";
    EXPECT_TRUE(list.IsOwnInvokeId(second));
    std::string lower = first;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(list.IsOwnInvokeId(lower)) << "letter case does not matter";
    EXPECT_FALSE(list.IsOwnInvokeId(foreign)) << "another list's exchange";
    EXPECT_TRUE(other.IsOwnInvokeId(foreign));
    EXPECT_FALSE(other.IsOwnInvokeId(first));
    EXPECT_FALSE(list.IsOwnInvokeId(""));
    EXPECT_FALSE(list.IsOwnInvokeId("not an id"));
    // An id of the list's form that it has not issued yet.
    EXPECT_FALSE(list.IsOwnInvokeId(first.substr(0, 24) + "0000000000FF"));

    // Init again (a new request of the DTM) keeps the knowledge.
    list.Init(rig.context);
    EXPECT_TRUE(list.IsOwnInvokeId(first));
    RequestList fresh;
    EXPECT_FALSE(fresh.IsOwnInvokeId(first));
}

// One row of the busy tests. The expected sends are the smaller of busyAnswers and modelLimit,
// plus one: 3 and 6 give 4, 10 and 6 give 7.
struct BusyCase {
    int busyAnswers;  // busy answers before the device answers properly
    int modelLimit;   // repeats the data model asks for in a row
    int expectedSends;
    // Value of the status bits under the mask 0xF00000: zero after a proper answer, nonzero when
    // the last answer was still busy.
    int32_t expectedClass;
};

class BusyRepeatTest : public RequestListTest, public ::testing::WithParamInterface<BusyCase> {};

// A repeat reuses the request already built, so the model builds once however often it is sent. A
// busy answer that stands does not fail the exchange: the callback still gets 0, and LastFailures
// is where the unfilled element shows up.
TEST_P(BusyRepeatTest, BusyAnswersAreRepeatedAsOftenAsTheModelAsksAndNoMore)
{
    const BusyCase c = GetParam();
    rig.model->busyLimit = c.modelLimit;
    auto e = rig.Add("Busy/");
    int answered = 0;
    rig.channel->answer = [&](const fdt::HartRequest& r) {
        // Counts before comparing: with busyAnswers at 3, calls 1 to 3 answer with code 32 and
        // call 4 brings the value.
        return ++answered <= c.busyAnswers ? ScriptedChannel::Ok(r.commandNumber, {}, 32)
                                           : ScriptedChannel::Ok(r.commandNumber, {0x01});
    };
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(e, false);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();

    EXPECT_EQ(static_cast<int>(rig.channel->requests.size()), c.expectedSends);
    EXPECT_EQ(rig.model->builds, 1) << "a repeat sends the request built once";
    EXPECT_EQ(e->status & 0xF00000, c.expectedClass);
    EXPECT_EQ(e->CommError(), 0) << "busy is the device's answer, no communication error";
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{0})));
    // Still busy after the repeats: the element got nothing, and the list names it.
    EXPECT_EQ(list.LastFailures().size(), c.expectedClass == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BusyRepeatTest,
                         ::testing::Values(BusyCase{0, 6, 1, 0},  // no busy answer
                                           BusyCase{3, 6, 4, 0},  // three repeats, then the value
                                           BusyCase{6, 6, 7, 0},  // six repeats: the seventh answer counts
                                           BusyCase{10, 6, 7, 0x200000},    // the seventh busy answer stands
                                           BusyCase{10, 2, 3, 0x200000},    // a model that asks twice
                                           BusyCase{10, 0, 1, 0x200000}));  // a model that never asks

// The model would ask for a million repeats, so the manager's own cap has to end the exchange: the
// first send plus kMaxRepeats repeats, then a single completion.
TEST_F(RequestListTest, AModelThatAlwaysAsksForARepeatCannotKeepTheExchangeGoing)
{
    rig.model->busyLimit = 1000000;
    auto e = rig.Add("Busy/");
    rig.channel->answer = [](const fdt::HartRequest& r) {
        return ScriptedChannel::Ok(r.commandNumber, {}, 32);
    };
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(e, false);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(static_cast<int>(rig.channel->requests.size()), CommunicationManager::kMaxRepeats + 1);
    EXPECT_EQ(recorder->finished.size(), 1u);
}

// A repeat applies to the response being handled; with none in progress the call returns false.
TEST_F(RequestListTest, RepeatTransactionOutsideAResponseDoesNothing)
{
    EXPECT_FALSE(rig.comm->RepeatTransaction());
}

// Four ways for the receiver to go away between start and completion, run in turn on one rig. Each
// block leaves its exchange outstanding, drops the callback or the list, and only then runs the
// dispatcher.
TEST_F(RequestListTest, DroppedCallbacksNeverRun)
{
    auto e = rig.Add("Flow/");
    {
        // The callback is gone before the completion.
        RequestList list;
        list.Init(rig.context);
        list.AddRequest(e, false);
        auto gone = std::make_shared<Recorder>();
        ASSERT_EQ(list.ExecuteDataExchangeRequests(gone, true, true), 0);
        // Watches without owning, so an expired pointer after the run shows that neither list nor
        // manager kept the callback alive.
        std::weak_ptr<Recorder> watch = gone;
        gone.reset();
        rig.Run();
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(rig.channel->requests.size(), 1u) << "the exchange itself still ran";
    }
    {
        // The list is released before the completion.
        RequestList list;
        list.Init(rig.context);
        list.AddRequest(e, false);
        // Progress is requested here, so the checks below cover progress calls as well as the
        // completion.
        ASSERT_EQ(Execute(list, recorder, true), 0);
        list.Release();
        rig.Run();
        EXPECT_TRUE(recorder->finished.empty());
        EXPECT_TRUE(recorder->progress.empty());
        EXPECT_TRUE(list.IsReleased());
        EXPECT_EQ(list.AddRequest(e, false), rleNotInitialized);
        EXPECT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), rleNotInitialized);
    }
    {
        // The list is destroyed before the completion.
        auto list = std::make_unique<RequestList>();
        list->Init(rig.context);
        list->AddRequest(e, false);
        ASSERT_EQ(Execute(*list, recorder), 0);
        list.reset();
        rig.Run();
        EXPECT_TRUE(recorder->finished.empty());
    }
    {
        // Released and initialised again: the old exchange stays silent, the new one completes.
        RequestList list;
        list.Init(rig.context);
        list.AddRequest(e, false);
        ASSERT_EQ(Execute(list, recorder), 0);
        const std::string old = list.LastInvokeId();
        list.Release();
        list.Init(rig.context);
        list.AddRequest(e, false);
        ASSERT_EQ(Execute(list, recorder), 0);
        rig.Run();
        // Two exchanges were started with the same recorder, so the single completion has to be
        // told apart by its id.
        ASSERT_EQ(recorder->finished.size(), 1u);
        EXPECT_NE(recorder->finished[0].invokeId, old);
    }
}

// The callback destroys the very list whose completion is being delivered, so the delivering code
// must not touch that list once the callback returns.
TEST_F(RequestListTest, ACallbackMayReleaseItsListInsideTheCompletion)
{
    auto e = rig.Add("Flow/");
    auto list = std::make_unique<RequestList>();
    list->Init(rig.context);
    list->AddRequest(e, false);
    recorder->onFinished = [&](const std::string&, const platform::Variant&) {
        list->Release();
        list.reset();
    };
    ASSERT_EQ(Execute(*list, recorder), 0);
    rig.Run();
    EXPECT_EQ(recorder->finished.size(), 1u);
    EXPECT_FALSE(list);
}

TEST_F(RequestListTest, ACompletionMayStartTheListAgain)
{
    // The measured-value windows read back to back from inside their completion.
    auto e = rig.Add("Flow/");
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(e, false);
    recorder->onFinished = [&](const std::string&, const platform::Variant&) {
        // The recorder stores a completion before calling this hook, so the sizes seen are 1, 2
        // and 3: the first two restart the list and the third ends the chain.
        if (recorder->finished.size() < 3) list.ExecuteDataExchangeRequests(recorder, false, true);
    };
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 3u);
    EXPECT_EQ(rig.channel->requests.size(), 3u);
    for (const Finish& f : recorder->finished) EXPECT_TRUE(list.IsOwnInvokeId(f.invokeId));
}

// One kind of failed answer, with the error code expected in the element and a fragment expected
// in the error text.
struct BadAnswer {
    const char* name;
    std::function<std::string(const fdt::HartRequest&)> answer;
    int32_t commError;
    const char* messagePart;
};

class BadAnswerTest : public RequestListTest, public ::testing::WithParamInterface<BadAnswer> {};

// The exchange stops at the first request, so Second/ is neither filled nor marked. The same code
// must reach the element and the callback, and the text must name the element and read the same
// from the list and the manager.
TEST_P(BadAnswerTest, EndsTheExchangeWithACommunicationErrorInTheElement)
{
    const BadAnswer& c = GetParam();
    // Allows two retries, so the NoAnswer row gives up only after using them.
    rig.comm->SetRetryCount(2);
    auto first = rig.Add("First/", 128);
    first->requestBytes = {0x36, 0xB4, 0x21, 0xC0, 0x00};
    auto second = rig.Add("Second/", 128);
    second->requestBytes = {0x36, 0xB6, 0x21, 0xC0, 0x00};
    rig.channel->answer = c.answer;
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(first, false);
    list.AddRequest(second, false);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();

    EXPECT_EQ(first->CommError(), c.commError);
    EXPECT_EQ(rig.model->reads, 0) << "an unreadable answer never reaches the data model";
    EXPECT_EQ(second->CommError(), 0) << "the exchange ended at the first failure";
    EXPECT_TRUE(second->transient.IsEmpty());
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(c.commError)));
    EXPECT_NE(list.LastErrorText().find(c.messagePart), std::string::npos) << list.LastErrorText();
    EXPECT_NE(list.LastErrorText().find("First/"), std::string::npos) << list.LastErrorText();
    EXPECT_EQ(rig.comm->LastErrorText(), list.LastErrorText());
    // The element was announced with its error, so the pages show it.
    EXPECT_NE(std::find(rig.model->log.begin(), rig.model->log.end(), "changed First/"),
              rig.model->log.end());
}

// The last argument turns each name into part of the test's name. GoogleTest accepts only letters,
// digits and underscores there and no duplicates, so a new row needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnswerTest,
    ::testing::Values(
        BadAnswer{"MalformedXml",
                  [](const fdt::HartRequest&) { return std::string("<FDT><DataExchangeResp"); },
                  ceBadResponse, "could not be read"},
        BadAnswer{"NotFdtAtAll", [](const fdt::HartRequest&) { return std::string("<html/>"); },
                  ceBadResponse, "could not be read"},
        BadAnswer{"ShortObxAnswer",
                  [](const fdt::HartRequest& r) {
                      return ScriptedChannel::Ok(r.commandNumber, {0x36, 0xB4, 0x21});
                  },
                  ceBadResponse, "fewer than the 5 bytes"},
        BadAnswer{"AnswerToAnotherCommand",
                  [](const fdt::HartRequest&) {
                      // The elements use command 128, so an answer for 129 must be turned down
                      // even though its five bytes would be long enough.
                      return ScriptedChannel::Ok(129, {0, 0, 0, 0, 0});
                  },
                  ceBadResponse, "answered command 129"},
        BadAnswer{"NoAnswer",
                  [](const fdt::HartRequest&) {
                      return Xml::BuildCommunicationError({fdt::CommunicationErrors::kNoResponse, "silent"});
                  },
                  ceNoAnswer, "did not answer"},
        BadAnswer{"InvalidRequest",
                  [](const fdt::HartRequest&) {
                      return Xml::BuildCommunicationError({fdt::CommunicationErrors::kInvalidRequest, "bad"});
                  },
                  ceRequestRefused, "invalidRequest"}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });

// RetryCount gives the attempts after the first. With 3, up to four sends are allowed; the third
// is answered, so sending stops there and the element shows no error.
TEST_F(RequestListTest, ASilentDeviceIsAskedRetryCountTimesMore)
{
    auto e = rig.Add("Flow/");
    int calls = 0;
    rig.channel->answer = [&](const fdt::HartRequest& r) {
        return ++calls < 3 ? Xml::BuildCommunicationError({fdt::CommunicationErrors::kNoResponse, ""})
                           : ScriptedChannel::Ok(r.commandNumber, {0x05});
    };
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(e, false);

    rig.comm->SetRetryCount(3);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(rig.channel->requests.size(), 3u);
    EXPECT_EQ(e->CommError(), 0);
    EXPECT_TRUE(e->transient.SameAs(platform::Variant::Bytes({0x05})));

    // RetryCount 0 (pages that restart the device): one attempt only.
    calls = 0;
    // The counter has started over, so the next send meets silence again; the single attempt
    // raises the total from 3 to 4.
    rig.comm->SetRetryCount(0);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(rig.channel->requests.size(), 4u);
    EXPECT_EQ(e->CommError(), ceNoAnswer);
}

// A proper answer must clear only the communication error's own bits. The 0x4 set beside them
// checks that the status is not simply zeroed.
TEST_F(RequestListTest, AnAnswerClearsAnEarlierCommunicationError)
{
    auto e = rig.Add("Flow/");
    e->status = CommError::StatusBits(ceNoAnswer) | 0x4;
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(e, false);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(e->CommError(), 0);
    EXPECT_EQ(e->status & 0x4, 0x4) << "other bits stay";
}

// A later success does not hide an earlier failure: the callback still gets the error of First/.
// The failed request also counts towards progress, giving 50 after it and 100 after the second.
TEST_F(RequestListTest, WithoutStopOnErrorEveryRequestIsTried)
{
    auto first = rig.Add("First/");
    auto second = rig.Add("Second/");
    int calls = 0;
    rig.channel->answer = [&](const fdt::HartRequest& r) {
        return ++calls == 1 ? std::string("garbage") : ScriptedChannel::Ok(r.commandNumber, {0x07});
    };
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(first, false);
    list.AddRequest(second, false);
    ASSERT_EQ(Execute(list, recorder, true, false), 0);
    rig.Run();
    EXPECT_EQ(first->CommError(), ceBadResponse);
    EXPECT_TRUE(second->transient.SameAs(platform::Variant::Bytes({0x07})));
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{ceBadResponse})));
    EXPECT_EQ(recorder->progress, (std::vector<int32_t>{50, 100}));
    EXPECT_EQ(recorder->progressIds.front(), list.LastInvokeId());
}

TEST_F(RequestListTest, ElementsWithoutACommandAreSkippedAndFailedBuildsAreReported)
{
    auto local = rig.Add("DataStatus", -1, -1);
    auto e = rig.Add("Flow/");
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(local, false);
    list.AddRequest(e, false);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(rig.channel->requests.size(), 1u);
    EXPECT_EQ(local->CommError(), 0);
    EXPECT_TRUE(recorder->finished.back().extra.SameAs(platform::Variant(int32_t{0})));

    // DataStatus has no command but its request still goes through the build step. As the first in
    // the list it therefore takes the error when building throws, and the exchange stops before
    // Flow/ is sent, leaving the total at 1.
    rig.model->buildThrows = true;
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(local->CommError(), ceRequestRefused);
    EXPECT_NE(list.LastErrorText().find("Subscript out of range"), std::string::npos) << list.LastErrorText();
    EXPECT_EQ(rig.channel->requests.size(), 1u);
}

// The list is told not to stop on errors, yet only one request leaves: with the channel gone the
// second cannot be sent, and both elements end with ceNotConnected.
TEST_F(RequestListTest, AVanishedChannelEndsTheExchange)
{
    auto first = rig.Add("First/");
    auto second = rig.Add("Second/");
    rig.channel->answer = [](const fdt::HartRequest&) { return std::string(); };  // the answer never comes
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(first, false);
    list.AddRequest(second, false);
    ASSERT_EQ(Execute(list, recorder, false, false), 0);
    // Brings First/ to the point where it is sent but unanswered, the moment at which the channel
    // is taken away.
    rig.dispatcher->RunAll();
    ASSERT_EQ(rig.channel->requests.size(), 1u);
    EXPECT_TRUE(recorder->finished.empty());

    rig.channel.reset();  // the frame drops its channel with the link open
    // rig.channel is null from here on, so the later checks go through the manager, the list and
    // the recorder instead.
    rig.Run();
    EXPECT_EQ(first->CommError(), ceNotConnected);
    EXPECT_EQ(second->CommError(), ceNotConnected);
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{ceNotConnected})));
    EXPECT_FALSE(rig.comm->IsConnected());
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_FALSE(list.LastErrorText().empty());
    EXPECT_FALSE(rig.context.Parameters().IsOnline());

    // Nothing starts without a connection now.
    EXPECT_EQ(list.OpenConnection(), rleNotConnected);
    EXPECT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), rleNotConnected);
}

// The channel turns the request down, but the completion must still wait until the starting call
// has returned, just as for an answered request.
TEST_F(RequestListTest, ARefusedRequestEndsTheExchange)
{
    auto e = rig.Add("Flow/");
    rig.channel->refuseTransactions = true;
    RequestList list;
    list.Init(rig.context);
    list.AddRequest(e, false);
    ASSERT_EQ(Execute(list, recorder), 0);
    rig.Run();
    EXPECT_EQ(e->CommError(), ceNotConnected);
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_FALSE(recorder->calledInsideStart);
}

// Before Init the three calls return rleNotInitialized; afterwards a null element and a null
// callback get codes of their own.
TEST_F(RequestListTest, CallsBeforeInitAreRefused)
{
    RequestList list;
    auto e = rig.Add("Flow/");
    EXPECT_EQ(list.OpenConnection(), rleNotInitialized);
    EXPECT_EQ(list.AddRequest(e, false), rleNotInitialized);
    EXPECT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), rleNotInitialized);
    list.Init(rig.context);
    EXPECT_EQ(list.AddRequest(nullptr, false), rleNoElement);
    EXPECT_EQ(list.ExecuteDataExchangeRequests(nullptr, false, true), rleNoCallback);
    // Starts at -1, so the 0 found below proves that the overload also writes its result to the
    // out parameter.
    int32_t error = -1;
    EXPECT_EQ(list.AddRequest(e, true, error), 0);
    EXPECT_EQ(error, 0);
    list.ClearRequests();
    EXPECT_EQ(list.RequestCount(), 0u);
    // An empty list completes too.
    EXPECT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true, error), 0);
    // No requests still means one completion, so a caller waiting for the callback is not left
    // hanging.
    rig.Run();
    EXPECT_EQ(recorder->finished.size(), 1u);
}

// Leaves out Connect, so each test begins with the link closed.
class OnDemandConnectionTest : public ::testing::Test {
protected:
    Rig rig;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// OpenConnection returns while the link is still being made, and the list accepts an exchange in
// that state; the request goes out once connecting is done. The link is shared: closing the first
// list leaves it open for the second, and the last close disconnects.
TEST_F(OnDemandConnectionTest, OpenConnectionConnectsAndTheExchangeWaitsForIt)
{
    auto e = rig.Add("Flow/");
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(rig.comm->State(), csDisconnected);
    ASSERT_EQ(list.OpenConnection(), 0);
    EXPECT_EQ(rig.comm->State(), csConnecting);
    EXPECT_TRUE(rig.comm->IsActive());
    list.AddRequest(e, false);
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    rig.Run();
    EXPECT_EQ(rig.channel->connects, 1);
    EXPECT_EQ(rig.comm->State(), csConnected);
    EXPECT_TRUE(rig.context.Parameters().IsOnline());
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{0})));

    // A second list shares the connection; it closes with the last share.
    RequestList second;
    second.Init(rig.context);
    ASSERT_EQ(second.OpenConnection(), 0);
    list.CloseConnection();
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csConnected);
    second.CloseConnection();
    rig.Run();
    EXPECT_EQ(rig.channel->disconnects, 1);
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_FALSE(rig.comm->IsActive());
}

// Here 0 from OpenConnection means that connecting has begun, not that it worked. The failure
// appears later, in the waiting exchange, which must end instead of waiting on.
TEST_F(OnDemandConnectionTest, AFailedConnectEndsTheWaitingExchange)
{
    auto e = rig.Add("Flow/");
    rig.channel->connectFails = true;
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(list.OpenConnection(), 0);
    list.AddRequest(e, false);
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    rig.Run();
    EXPECT_EQ(e->CommError(), ceNotConnected);
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{ceNotConnected})));
    EXPECT_NE(rig.comm->LastErrorText().find("could not be connected"), std::string::npos);
    EXPECT_EQ(rig.comm->State(), csDisconnected);
}

// Without a channel there is nothing to begin, so the failure comes back from OpenConnection
// itself, unlike that of a connect that fails later.
TEST_F(OnDemandConnectionTest, WithoutAChannelNothingOpens)
{
    rig.comm->SetCommunication(nullptr);
    RequestList list;
    list.Init(rig.context);
    EXPECT_EQ(list.OpenConnection(), rleNotConnected);
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_NE(list.LastErrorText().find("no communication channel"), std::string::npos)
        << list.LastErrorText();
}

}  // namespace

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

// Validation comes before the first request. The handler refuses through its reference parameter;
// the link then closes and the waiting exchange ends with ceNotConnected and a text that mentions
// the validation.
TEST(RequestListValidationTest, AConnectionCancelledAtValidationEndsTheWaitingExchange)
{
    Rig rig;
    rig.validator->SetEnabled(true);
    auto refuse = rig.validator->ConnectionIsValidated.Connect([](bool& cancel) { cancel = true; });
    auto e = rig.Add("Flow/");
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(list.OpenConnection(), 0);
    list.AddRequest(e, false);
    auto recorder = std::make_shared<Recorder>();
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    rig.Run();
    EXPECT_TRUE(rig.channel->requests.empty()) << "nothing is sent to a device that was refused";
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_EQ(e->CommError(), ceNotConnected);
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{ceNotConnected})));
    EXPECT_NE(list.LastErrorText().find("validated"), std::string::npos) << list.LastErrorText();
}

}  // namespace

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

// A running exchange keeps its own share of the connection and does not depend on the list's
// current requests. Clearing and closing the list midway therefore cuts nothing: Second/ is still
// sent, and the single disconnect follows when the exchange ends.
TEST(RequestListShareTest, ClosingTheListDoesNotCutItsRunningExchange)
{
    Rig rig;
    auto first = rig.Add("First/");
    auto second = rig.Add("Second/");
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(list.OpenConnection(), 0);
    list.AddRequest(first, false);
    list.AddRequest(second, false);
    auto recorder = std::make_shared<Recorder>();
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    // Stops as soon as First/ is sent, so the clear and the close fall while Second/ is still to
    // come.
    while (rig.channel->requests.empty() && rig.dispatcher->RunOne()) {
    }
    list.ClearRequests();
    list.CloseConnection();  // a Stop while the exchange runs
    EXPECT_TRUE(rig.comm->IsConnected());
    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{0})));
    EXPECT_EQ(rig.channel->requests.size(), 2u);
    EXPECT_EQ(rig.channel->disconnects, 1) << "the connection made for the list closes after the exchange";
    EXPECT_FALSE(rig.comm->IsActive());
}

}  // namespace
