/*
 * Drives the communication manager against scripted channels and follows a link from connect
 * through data exchange to disconnect, abort or timeout. Calls such as Connect and Disconnect just
 * start the work; the answers wait in a dispatcher queue until the test runs it, so the states in
 * between can be checked. Request lists share the manager's connection, which they find through
 * the context, and report their result to a recorder. Later tests route the answers through a DTM
 * object, use the platform's dispatcher and move a fake clock to let silent channels time out.
 */
#include <gtest/gtest.h>

#include "ExchangeTestSupport.h"
#include "platform/core/ComObject.h"
#include "platform/core/FakeServices.h"
#include "runtime/ChannelLinkRequests.h"
#include "runtime/RequestList.h"

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

TEST(CommunicationManagerTest, ConnectAndDisconnectGoThroughTheStates)
{
    Rig rig;
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_FALSE(rig.comm->IsActive());
    ASSERT_TRUE(rig.comm->Connect());
    // The channel's answer is still queued, so the manager is active but not yet connected until
    // the queue runs.
    EXPECT_EQ(rig.comm->State(), csConnecting);
    EXPECT_TRUE(rig.comm->IsActive());
    EXPECT_FALSE(rig.comm->IsConnected());
    EXPECT_TRUE(rig.comm->Connect()) << "a second connect while connecting is taken";
    rig.Run();
    // The second Connect returned True without reaching the channel, which still counts one
    // connect.
    EXPECT_EQ(rig.channel->connects, 1);
    EXPECT_EQ(rig.comm->State(), csConnected);
    EXPECT_TRUE(rig.comm->IsConnected());
    EXPECT_TRUE(rig.context.Parameters().IsOnline());
    EXPECT_TRUE(rig.validator->ManufacturerId().SameAs(platform::Variant(int32_t{252})));
    EXPECT_TRUE(rig.validator->SubRevision().SameAs(platform::Variant(int32_t{2})));

    // A connection made by Connect outlives the lists that share it.
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(list.OpenConnection(), 0);
    // Closing the list gives back its share of the link. The link stays open because Connect holds
    // it independently, until Disconnect is called.
    list.CloseConnection();
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csConnected);

    ASSERT_TRUE(rig.comm->Disconnect());
    EXPECT_EQ(rig.comm->State(), csDisconnecting);
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_FALSE(rig.comm->IsActive());
    EXPECT_FALSE(rig.context.Parameters().IsOnline());
    // Disconnecting without a link counts as success, so callers need not check the state first.
    EXPECT_TRUE(rig.comm->Disconnect()) << "nothing to disconnect";

    rig.comm->SetCommunication(nullptr);
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    // Without a channel Connect fails at once and leaves an error text, instead of waiting for an
    // answer that cannot come.
    EXPECT_FALSE(rig.comm->Connect());
    EXPECT_FALSE(rig.comm->LastErrorText().empty());
}

TEST(CommunicationManagerTest, ValidationRunsOnlyWhenEnabledAndMayCancelTheConnection)
{
    Rig rig;
    int raised = 0;
    bool cancel = false;
    // The handler gets the cancel flag by reference and copies the test's variable into it, so a
    // later change of cancel decides the next validation.
    auto connection = rig.validator->ConnectionIsValidated.Connect([&](bool& c) {
        ++raised;
        c = cancel;
    });
    rig.Connect();
    EXPECT_EQ(raised, 0) << "switched off until the DTM is created";
    EXPECT_EQ(rig.comm->State(), csConnected);
    rig.comm->Disconnect();
    rig.Run();

    // From here each connect answer raises the event; the connect before it was accepted without
    // being validated.
    rig.validator->SetEnabled(true);
    rig.Connect();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(rig.comm->State(), csConnected);
    rig.comm->Disconnect();
    rig.Run();

    cancel = true;
    std::vector<std::string> errors;
    auto reported = rig.comm->ErrorReported.Connect([&](const std::string& text) { errors.push_back(text); });
    rig.comm->Connect();
    // A single step is run on purpose: running the whole queue would also handle the disconnect
    // answer, and the state csValidationCancelled could not be seen.
    rig.dispatcher->RunOne();  // the connect answer: validated, refused, the disconnect asked for
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(rig.comm->State(), csValidationCancelled);
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csDisconnected) << "a refused link that has closed is disconnected";
    EXPECT_FALSE(rig.comm->IsActive());
    EXPECT_FALSE(rig.context.Parameters().IsOnline());
    // Two disconnects were asked for by the test, and the third came from the manager when the
    // validation was refused.
    EXPECT_EQ(rig.channel->disconnects, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cancelled"), std::string::npos);
}

TEST(CommunicationManagerTest, PrepareToReleaseCompletesAfterTheDisconnect)
{
    Rig rig;
    rig.Connect();
    auto recorder = std::make_shared<Recorder>();
    // True means that the release was accepted, not that it is done. The recorder hears of the end
    // later, under the same id \"REL\".
    ASSERT_TRUE(rig.comm->PrepareToRelease("REL", recorder));
    EXPECT_TRUE(recorder->finished.empty());
    EXPECT_TRUE(rig.comm->IsActive());
    rig.Run();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_EQ(recorder->finished[0].invokeId, "REL");
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(true)));
    EXPECT_FALSE(rig.comm->IsActive());

    // Without a connection it still completes later, never inside the call.
    ASSERT_TRUE(rig.comm->PrepareToRelease("REL2", recorder));
    EXPECT_EQ(recorder->finished.size(), 1u);
    rig.Run();
    EXPECT_EQ(recorder->finished.size(), 2u);

    // A callback that has gone hears nothing, and nothing breaks.
    rig.Connect();
    auto gone = std::make_shared<Recorder>();
    ASSERT_TRUE(rig.comm->PrepareToRelease("REL3", gone));
    // The test drops its recorder while the release is still pending, so the answer arrives when
    // the callback may no longer exist. The disconnect must complete all the same.
    gone.reset();
    rig.Run();
    EXPECT_FALSE(rig.comm->IsActive());
}

TEST(CommunicationManagerTest, TerminateAndAbortEndTheConnectionAtOnce)
{
    Rig rig;
    rig.Connect();
    // Terminate does not wait for the queue: the state is already csDisconnected when it returns,
    // unlike after Disconnect.
    ASSERT_TRUE(rig.comm->Terminate());
    EXPECT_EQ(rig.channel->aborts, 1);
    EXPECT_FALSE(rig.comm->IsActive());
    EXPECT_EQ(rig.comm->State(), csDisconnected);

    rig.Connect();
    // The reference is copied while the link is open, because it is needed after the link has been
    // dropped. OnAbort compares it to tell its own link from another.
    const std::string reference = rig.comm->CommunicationReference();
    rig.comm->OnAbort("some other link");
    EXPECT_TRUE(rig.comm->IsConnected()) << "an abort of another link changes nothing";
    rig.channel->AbortRequest(reference);  // the frame drops the link and tells the DTM
    rig.comm->OnAbort(reference);
    EXPECT_FALSE(rig.comm->IsActive());
    EXPECT_NE(rig.comm->LastErrorText().find("aborted"), std::string::npos);

    // A new channel while connected drops the old connection first.
    rig.Connect();
    auto other = std::make_shared<ScriptedChannel>(rig.dispatcher);
    rig.comm->SetCommunication(other);
    EXPECT_FALSE(rig.comm->IsActive());
    // The three aborts match Terminate, the direct AbortRequest above and this change of channel.
    EXPECT_EQ(rig.channel->aborts, 3);
    rig.Run();
}

TEST(CommunicationManagerTest, StaleAnswersAreIgnored)
{
    Rig rig;
    // No request is pending, so an answer with an unknown id must not change the state. The calls
    // further down repeat this on an open link, where a wrong match would close it.
    rig.comm->OnConnectResponse("unknown", "<FDT/>");
    rig.comm->OnDisconnectResponse("unknown", "<FDT/>");
    rig.comm->OnTransactionResponse("unknown", "<FDT/>");
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    rig.Connect();
    rig.comm->OnConnectResponse("unknown", "<FDT/>");
    rig.comm->OnDisconnectResponse("unknown", "<FDT/>");
    EXPECT_EQ(rig.comm->State(), csConnected);
}

// A channel whose frame lets its user connect and disconnect.
class UserLinkChannel : public ScriptedChannel, public ChannelLinkRequests {
public:
    using ScriptedChannel::ScriptedChannel;
};

TEST(CommunicationManagerTest, TheFramesLinkRequestsAreTakenAsConnectAndDisconnect)
{
    Rig rig;
    auto channel = std::make_shared<UserLinkChannel>(rig.dispatcher);
    EXPECT_FALSE(channel->RequestLink(true)) << "nobody holds the channel yet";
    // Taking the channel also registers the manager as its link handler; before that, RequestLink
    // had nobody to ask and returned False.
    rig.comm->SetCommunication(channel);
    ASSERT_TRUE(channel->HasLinkHandler());

    ASSERT_TRUE(channel->RequestLink(true));
    EXPECT_EQ(rig.comm->State(), csConnecting);
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csConnected);
    EXPECT_EQ(channel->connects, 1);

    // Kept like the DTM's own connect: a list that shares it and gives it back leaves it open.
    RequestList list;
    list.Init(rig.context);
    ASSERT_EQ(list.OpenConnection(), 0);
    list.CloseConnection();
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csConnected);

    // False asks for a disconnect, which runs through the same states as a call of Disconnect.
    ASSERT_TRUE(channel->RequestLink(false));
    EXPECT_EQ(rig.comm->State(), csDisconnecting);
    rig.Run();
    EXPECT_EQ(rig.comm->State(), csDisconnected);
    EXPECT_EQ(channel->disconnects, 1);

    // A channel given up no longer reaches the manager; a manager that has gone answers False.
    rig.comm->SetCommunication(rig.channel);
    EXPECT_FALSE(channel->HasLinkHandler());
    // The channel is taken again so that a handler is registered when the manager goes away.
    rig.comm->SetCommunication(channel);
    rig.comm.reset();
    rig.processes.reset();
    // The rig and the context each give up their references first. The channel outlives the
    // manager here, and its request has to end in False rather than reach a destroyed object.
    ContextServices::Detach(rig.context);
    EXPECT_FALSE(channel->RequestLink(true));
}

// A DTM object that takes the channel's events, as the frame expects, and hands them on.
class ForwardingDtm : public platform::ComObject, public fdt::IFdtCommunicationEvents {
public:
    void OnAbort(const std::string& r) override
    {
        seen.push_back("abort");
        // The weak reference is locked for the length of the call; if the manager has gone, the
        // event is recorded and then dropped.
        if (auto c = comm.lock()) c->OnAbort(r);
    }
    void OnConnectResponse(const std::string& id, const std::string& r) override
    {
        seen.push_back("connect");
        if (auto c = comm.lock()) c->OnConnectResponse(id, r);
    }
    void OnDisconnectResponse(const std::string& id, const std::string& r) override
    {
        seen.push_back("disconnect");
        if (auto c = comm.lock()) c->OnDisconnectResponse(id, r);
    }
    void OnTransactionResponse(const std::string& id, const std::string& r) override
    {
        seen.push_back("transaction");
        if (auto c = comm.lock()) c->OnTransactionResponse(id, r);
    }

    // Weak, so that the DTM object does not keep the manager alive; the test sets it once the
    // manager has been created.
    std::weak_ptr<CommunicationManager> comm;
    std::vector<std::string> seen;
};

TEST(CommunicationManagerTest, TheChannelAnswersTheDtmObjectWhenItTakesTheEvents)
{
    auto dispatcher = std::make_shared<platform::ManualDispatcher>();
    auto dtm = std::make_shared<ForwardingDtm>();
    auto model = std::make_shared<TestModel>();
    DTMContext context;
    // The DTM object is handed to the context before the manager is created from it, which is how
    // the answers find their way to the object.
    context.Init(dtm, model, nullptr, nullptr);
    auto comm = CommunicationManager::Create(context, dispatcher);
    dtm->comm = comm;
    ContextServices::Attach(context, comm, nullptr);
    auto channel = std::make_shared<ScriptedChannel>(dispatcher);
    comm->SetCommunication(channel);
    auto e = std::make_shared<TestElement>("Flow/", 3, -1);
    context.Parameters().Add(e);

    RequestList list;
    list.Init(context);
    ASSERT_EQ(list.OpenConnection(), 0);
    list.AddRequest(e, false);
    auto recorder = std::make_shared<Recorder>();
    // The list is executed while the connect is still unanswered. Its request has to wait for the
    // link, so one run of the queue handles the connect and then the transaction.
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    dispatcher->RunAll();
    // Exactly one event of each kind is expected; a second entry would mean that an answer was
    // delivered or asked for twice.
    EXPECT_EQ(dtm->seen, (std::vector<std::string>{"connect", "transaction"}));
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{0})));
    ContextServices::Detach(context);
}

}  // namespace

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

TEST(ContextServicesTest, AttachedObjectsPostThroughThePlatformDispatcher)
{
    // Attach is given no dispatcher below, so the fake services must exist before it is called and
    // stay alive until the end of the test.
    platform::FakeServices services;
    auto model = std::make_shared<TestModel>();
    DTMContext context;
    context.Init(nullptr, model, nullptr, nullptr);
    ContextServices::Objects objects = ContextServices::Attach(context);
    ASSERT_TRUE(objects.communication);
    ASSERT_TRUE(objects.processes);
    EXPECT_EQ(ContextServices::Communication(context), objects.communication);
    EXPECT_EQ(ContextServices::Processes(context), objects.processes);
    // A second Attach returns the existing manager; a new one would know nothing of the links
    // already open.
    EXPECT_EQ(ContextServices::Attach(context).communication, objects.communication) << "attached once";

    auto channel = std::make_shared<ScriptedChannel>(services.dispatcher);
    objects.communication->SetCommunication(channel);
    auto e = std::make_shared<TestElement>("Flow/", 3, -1);
    context.Parameters().Add(e);
    RequestList list;  // finds the communication manager through the context
    list.Init(context);
    ASSERT_EQ(list.OpenConnection(), 0);
    list.AddRequest(e, false);
    auto recorder = std::make_shared<Recorder>();
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    // Work waiting in the fake dispatcher proves that the attached objects post there and do not
    // answer inside the call.
    EXPECT_GT(services.dispatcher->Pending(), 0u);
    services.dispatcher->RunAll();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{0})));

    ContextServices::Detach(context);
    EXPECT_FALSE(ContextServices::Communication(context));
}

}  // namespace

namespace {

using namespace runtime;
using namespace runtime::exchangetest;

// A channel that takes requests and never answers must not leave anything waiting for ever.
TEST(AnswerWatchTest, UnansweredTransactionsAndConnectsEndAfterTheTimeout)
{
    platform::FakeServices services;
    auto model = std::make_shared<TestModel>();
    DTMContext context;
    context.Init(nullptr, model, nullptr, nullptr);
    ContextServices::Objects objects = ContextServices::Attach(context);
    auto comm = objects.communication;
    // The timeout is set before anything is sent, and the clock is moved by hand, so the test
    // never really waits.
    comm->SetAnswerTimeout(1000);
    auto channel = std::make_shared<ScriptedChannel>(services.dispatcher);
    comm->SetCommunication(channel);
    auto e = std::make_shared<TestElement>("Flow/", 3, -1);
    context.Parameters().Add(e);

    comm->Connect();
    services.dispatcher->RunAll();
    ASSERT_TRUE(comm->IsConnected());
    // The channel falls silent after the connect has been answered, so the link is open and just
    // the transaction stays without an answer.
    channel->answer = [](const fdt::HartRequest&) { return std::string(); };
    RequestList list;
    list.Init(context);
    list.AddRequest(e, false);
    auto recorder = std::make_shared<Recorder>();
    ASSERT_EQ(list.ExecuteDataExchangeRequests(recorder, false, true), 0);
    services.dispatcher->RunAll();
    ASSERT_EQ(channel->requests.size(), 1u);

    // The limit is not exact: at 1000 ms the request is still left alone, and at 2000 ms it is
    // ended with ceNoAnswer.
    services.clock->Advance(1000);
    services.dispatcher->RunAll();
    EXPECT_TRUE(recorder->finished.empty()) << "one period is not yet overdue";
    services.clock->Advance(1000);
    services.dispatcher->RunAll();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].extra.SameAs(platform::Variant(int32_t{ceNoAnswer})));
    EXPECT_EQ(e->CommError(), ceNoAnswer);
    EXPECT_EQ(channel->requests.size(), 1u) << "a channel that keeps silent is not asked again";
    EXPECT_NE(list.LastErrorText().find("no answer within 1000 ms"), std::string::npos)
        << list.LastErrorText();
    // A missing answer ends the request but not the link, which stays open for further requests.
    EXPECT_TRUE(comm->IsConnected());

    // A connect that is never answered.
    comm->Terminate();
    auto silent = std::make_shared<ScriptedChannel>(services.dispatcher);
    comm->SetCommunication(silent);
    silent->refuseConnect = false;
    ASSERT_TRUE(comm->Connect());
    // Clearing the queue loses the answer after the channel has accepted the connect. The timeout
    // still comes, so it does not depend on what was queued.
    services.dispatcher->Clear();  // the connect answer is lost
    // Moving the clock by 2000 ms covers both periods in one step, after which the manager gives
    // up the connect.
    services.clock->Advance(2000);
    services.dispatcher->RunAll();
    EXPECT_FALSE(comm->IsActive());
    EXPECT_NE(comm->LastErrorText().find("did not answer the connect"), std::string::npos)
        << comm->LastErrorText();
    ContextServices::Detach(context);
}

}  // namespace
