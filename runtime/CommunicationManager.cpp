/*
 * Runs the link to a device as a state machine (Closed, Connecting, Open, Closing) on top of a
 * channel that answers requests later. Each request carries a fresh invoke id, and an answer
 * counts only when its id matches the one being waited for. Every end of the link passes through
 * LinkClosed, which resets the state, fails open transactions, answers connect waiters and
 * completes a prepared release. Users either share the link through AcquireConnection and
 * ReleaseConnection or hold it with Connect; once neither applies, ReleaseConnection has it
 * closed. A timer ends waits that the channel never answers.
 */
#include "runtime/CommunicationManager.h"

#include <exception>
#include <utility>

#include "platform/core/Guid.h"
#include "platform/core/Services.h"
#include "runtime/ChannelLinkRequests.h"
#include "runtime/ConnectionValidator.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IFdtCommunication.h"
#include "runtime/fdt/IFdtCommunicationEvents.h"

namespace runtime {
namespace {

namespace Xml = fdt::HartCommunicationXml;

std::string NewInvokeId()
{
    const std::string text = platform::Guid::NewRandom().ToString();
    // Drops the first and last characters, which enclose the GUID text.
    return text.substr(1, text.size() - 2);
}

std::string DescribeError(const fdt::HartCommunicationError& error)
{
    return error.description.empty() ? error.communicationError
                                     : error.communicationError + " (" + error.description + ")";
}

}  // namespace

// Receives the channel's answers when the DTM object does not take them itself.
class CommunicationManager::EventSink : public fdt::IFdtCommunicationEvents {
public:
    // The manager owns the sink, so the sink points back weakly; a strong pointer would form a
    // cycle and keep both alive.
    explicit EventSink(std::weak_ptr<CommunicationManager> owner) : owner_(std::move(owner)) {}

    void OnAbort(const std::string& reference) override
    {
        // The locked pointer keeps the manager alive until the call returns, even if a handler
        // drops the last other reference.
        if (auto m = owner_.lock()) m->OnAbort(reference);
    }
    void OnConnectResponse(const std::string& invokeId, const std::string& response) override
    {
        if (auto m = owner_.lock()) m->OnConnectResponse(invokeId, response);
    }
    void OnDisconnectResponse(const std::string& invokeId, const std::string& response) override
    {
        if (auto m = owner_.lock()) m->OnDisconnectResponse(invokeId, response);
    }
    void OnTransactionResponse(const std::string& invokeId, const std::string& response) override
    {
        if (auto m = owner_.lock()) m->OnTransactionResponse(invokeId, response);
    }

private:
    std::weak_ptr<CommunicationManager> owner_;
};

// Builds the manager in two steps, because the sink and the timer need weak pointers to it and
// these exist only once a shared_ptr owns it.
std::shared_ptr<CommunicationManager> CommunicationManager::Create(
    DTMContext& context, std::shared_ptr<platform::IDispatcher> dispatcher)
{
    std::shared_ptr<CommunicationManager> manager(new CommunicationManager(context, std::move(dispatcher)));
    manager->sink_ = std::make_shared<EventSink>(manager);
    // Without a timer factory watch_ stays null, WatchAnswers does nothing, and a request that
    // gets no answer waits without limit.
    if (platform::ITimerFactory* timers = platform::Services::Current().timers.get()) {
        manager->watch_ = timers->CreateTimer();
        manager->watch_->SetEnabled(false);
        manager->watch_->Timer.Connect([weak = std::weak_ptr<CommunicationManager>(manager)] {
            if (auto m = weak.lock()) m->OnWatchTick();
        });
    }
    return manager;
}

CommunicationManager::CommunicationManager(DTMContext& context,
                                           std::shared_ptr<platform::IDispatcher> dispatcher)
    : context_(context), dispatcher_(std::move(dispatcher))
{
}

CommunicationManager::~CommunicationManager()
{
    // The context may be going away too: only the channel is told.
    auto channel = channel_.lock();
    if (auto requests = std::dynamic_pointer_cast<ChannelLinkRequests>(channel))
        requests->ClearLinkHandler(this);
    // LinkClosed is not used here because it would reach into the context. Handlers still in
    // pending_ and waiting connect callbacks are destroyed without being called.
    if (link_ != Link::Closed && channel) channel->AbortRequest(reference_);
}

// The result can be null when neither source has a dispatcher, so callers test it before posting.
std::shared_ptr<platform::IDispatcher> CommunicationManager::Dispatcher() const
{
    return dispatcher_ ? dispatcher_ : platform::Services::Current().dispatcher;
}

void CommunicationManager::ReportError(const std::string& text)
{
    // Stored before the event is raised, so that a handler reading the last error finds this text.
    lastError_ = text;
    ErrorReported.Raise(text);
}

// A DTM object that implements the events interface gets the channel's answers directly. The
// manager's state then advances only when its own On... methods are called from there.
std::shared_ptr<fdt::IFdtCommunicationEvents> CommunicationManager::EventTarget()
{
    if (auto events = std::dynamic_pointer_cast<fdt::IFdtCommunicationEvents>(context_.Dtm())) return events;
    return sink_;
}

void CommunicationManager::SetCommunication(const std::shared_ptr<fdt::IFdtCommunication>& channel)
{
    // Must come before channel_ changes: Terminate sends its abort to the old channel, and
    // TakeLinkRequests takes its handler back from it.
    if (link_ != Link::Closed) Terminate();
    TakeLinkRequests(channel);
    channel_ = channel;
    cancelledAtValidation_ = false;
    releasePrepared_ = false;
}

void CommunicationManager::TakeLinkRequests(const std::shared_ptr<fdt::IFdtCommunication>& channel)
{
    if (auto old = std::dynamic_pointer_cast<ChannelLinkRequests>(channel_.lock()))
        old->ClearLinkHandler(this);
    auto requests = std::dynamic_pointer_cast<ChannelLinkRequests>(channel);
    if (!requests) return;
    // The channel may outlive the manager, so its handler holds a weak pointer and answers false
    // once the manager is gone.
    requests->SetLinkHandler(this, [weak = weak_from_this()](bool connect) {
        const auto self = weak.lock();
        if (!self) return false;
        return connect ? self->Connect() : self->Disconnect();
    });
}

int32_t CommunicationManager::State() const
{
    switch (link_) {
        case Link::Connecting:
            return csConnecting;
        case Link::Open:
            return csConnected;
        case Link::Closing:
            // While the link is closing, the flag tells a cancelled validation from an ordinary
            // disconnect. In the other states it has no influence.
            return cancelledAtValidation_ ? csValidationCancelled : csDisconnecting;
        case Link::Closed:
            break;
    }
    // After PrepareToRelease a closed link still reports csDisconnecting, until SetCommunication
    // clears the flag.
    return releasePrepared_ ? csDisconnecting : csDisconnected;
}

// Marks the link as held by the user, so that the last ReleaseConnection does not close it. The
// mark is set only when the request went through. True means open or being opened, not yet
// connected.
bool CommunicationManager::Connect()
{
    if (!RequestConnection()) return false;
    keepConnection_ = true;
    return true;
}

// Opens the link without marking it as held; AcquireConnection uses it for shared use. It refuses
// while the link is closing, since the answer to the disconnect is still due.
bool CommunicationManager::RequestConnection()
{
    if (link_ == Link::Open || link_ == Link::Connecting) return true;
    if (link_ == Link::Closing) {
        ReportError("The connection to the device is being closed; it cannot be opened now.");
        return false;
    }
    std::shared_ptr<fdt::IFdtCommunication> channel = channel_.lock();
    if (!channel) {
        ReportError("The frame has given no communication channel: the device cannot be connected.");
        return false;
    }
    const std::string invokeId = NewInvokeId();
    const std::string reference = channel->ConnectRequest(
        EventTarget(), invokeId, Xml::BuildConnectRequest(fdt::HartConnectParameters{}));
    if (reference.empty()) {
        ReportError("The communication channel refused the connection to the device.");
        return false;
    }
    // Stored only after the channel has accepted, so a refusal leaves the manager in its closed
    // state.
    reference_ = reference;
    connectInvokeId_ = invokeId;
    cancelledAtValidation_ = false;
    disconnectRequested_ = false;
    link_ = Link::Connecting;
    linkRequestTick_ = watchTicks_;
    WatchAnswers();
    return true;
}

// Asks the channel for an orderly end and returns before it has answered; the link is Closed only
// after OnDisconnectResponse, an abort or a timeout. It does not look at shares_, so it also ends
// a link that others use. The hold is given up even if the channel refuses.
bool CommunicationManager::Disconnect()
{
    keepConnection_ = false;
    if (link_ == Link::Closed || link_ == Link::Closing) return true;
    std::shared_ptr<fdt::IFdtCommunication> channel = channel_.lock();
    if (!channel) {
        LinkClosed("The communication channel is gone.");
        return true;
    }
    const std::string invokeId = NewInvokeId();
    if (!channel->DisconnectRequest(reference_, invokeId)) {
        ReportError("The communication channel refused to disconnect the device.");
        return false;
    }
    disconnectInvokeId_ = invokeId;
    link_ = Link::Closing;
    disconnectRequested_ = true;
    linkRequestTick_ = watchTicks_;
    WatchAnswers();
    // The parameters go offline at once, not only when the channel confirms.
    UpdateOnline();
    // The link may have been Connecting. Its connect answer is ignored from now on, so the waiters
    // have to be told here.
    RunConnectWaiters(false);
    return true;
}

// Drops the link without waiting for an answer. The empty text passed to LinkClosed means an
// intended end, so no error is reported.
bool CommunicationManager::Terminate()
{
    keepConnection_ = false;
    if (link_ == Link::Closed) return true;
    if (auto channel = channel_.lock()) channel->AbortRequest(reference_);
    LinkClosed({});
    return true;
}

bool CommunicationManager::PrepareToRelease(const std::string& invokeId,
                                            const std::shared_ptr<IPrivateProcess>& callback)
{
    // Stored before Disconnect is called, because with the channel gone Disconnect runs LinkClosed
    // and thereby FinishRelease straight away.
    releaseInvokeId_ = invokeId;
    releaseCallback_ = callback;
    releasePending_ = true;
    releasePrepared_ = true;
    if (link_ == Link::Closed) {
        FinishRelease();
        return true;
    }
    if (!Disconnect()) {
        // A refused disconnect leaves the link in use, so the preparation is taken back and State
        // reports the real link again.
        releasePending_ = false;
        releasePrepared_ = false;
        return false;
    }
    return true;
}

void CommunicationManager::FinishRelease()
{
    // LinkClosed calls this at every end of a link; the flag limits the callback to one per
    // PrepareToRelease.
    if (!releasePending_) return;
    releasePending_ = false;
    std::shared_ptr<platform::IDispatcher> dispatcher = Dispatcher();
    if (!dispatcher) return;
    // Posted so that the callback does not run inside PrepareToRelease or a channel event. Without
    // a dispatcher it is not called.
    dispatcher->Post([callback = releaseCallback_, invokeId = releaseInvokeId_] {
        std::shared_ptr<IPrivateProcess> target = callback.lock();
        if (!target) return;
        try {
            target->OnProcessFinished(invokeId, platform::Variant(true));
        } catch (...) {
            // A callback must not let errors out; the runtime's loop goes on.
        }
    });
}

// Marks the innermost running read for repetition and returns false when none is running. With two
// nested reads, a call here makes the first EndRead return true and the second false.
bool CommunicationManager::RepeatTransaction()
{
    if (reads_.empty()) return false;
    reads_.back() = true;
    return true;
}

void CommunicationManager::BeginRead()
{
    reads_.push_back(false);
}

bool CommunicationManager::EndRead()
{
    if (reads_.empty()) return false;
    const bool repeat = reads_.back();
    reads_.pop_back();
    return repeat;
}

void CommunicationManager::OnAbort(const std::string& communicationReference)
{
    if (link_ == Link::Closed) return;
    // An empty reference is taken to mean the current link; a different one belongs to another
    // connection and is ignored.
    if (!communicationReference.empty() && communicationReference != reference_) return;
    disconnectRequested_ = false;
    LinkClosed("The connection to the device was aborted.");
}

void CommunicationManager::OnConnectResponse(const std::string& invokeId, const std::string& response)
{
    // Drops answers that come after the link was closed or is closing, and those to an earlier
    // connect request.
    if (link_ != Link::Connecting || invokeId != connectInvokeId_) return;
    const fdt::HartReply<fdt::HartConnection> reply = Xml::ParseConnectResponse(response);
    if (!reply.value) {
        const std::string why = !reply.parseError.empty()
                                    ? "the answer could not be read: " + reply.parseError
                                    : DescribeError(*reply.error);
        // connectFailure_ prefers the bare description from the channel, while the reported error
        // also carries the error code text.
        connectFailure_ = reply.error && !reply.error->description.empty() ? reply.error->description : why;
        LinkClosed("The device could not be connected: " + why);
        return;
    }
    connectFailure_.clear();
    const fdt::HartConnection& connection = *reply.value;
    // Remembered because validation may run code that ends this link and opens another. The state
    // alone could then be Connecting again, but with a different reference.
    const std::string reference = reference_;
    bool cancel = false;
    if (auto validator = std::dynamic_pointer_cast<ConnectionValidator>(context_.ConnectionValidator())) {
        validator->SetIdentity(connection.manufacturerId, connection.deviceTypeId, connection.deviceRevision,
                               connection.softwareRevision, static_cast<int32_t>(connection.deviceId));
        cancel = validator->Validate();
    }
    // The handlers may have ended or replaced the link meanwhile.
    if (link_ != Link::Connecting || reference_ != reference) return;
    if (cancel) {
        link_ = Link::Open;
        // If the channel refuses the disconnect, the link is aborted instead, so a rejected device
        // does not stay connected.
        if (!Disconnect()) Terminate();
        cancelledAtValidation_ = true;
        connectFailure_ = "the connection was cancelled when the device was validated";
        ReportError("The connection was cancelled when the device was validated.");
        return;
    }
    link_ = Link::Open;
    // Set before the waiters are posted, so that they find the parameters online.
    UpdateOnline();
    WatchAnswers();
    RunConnectWaiters(true);
}

void CommunicationManager::OnDisconnectResponse(const std::string& invokeId, const std::string& /*response*/)
{
    if (link_ == Link::Closed) return;
    // Only the id counts. The content of the answer is not examined: any answer to the current
    // disconnect closes the link.
    if (invokeId != disconnectInvokeId_) return;
    LinkClosed({});
}

void CommunicationManager::OnTransactionResponse(const std::string& invokeId, const std::string& response)
{
    auto found = pending_.find(invokeId);
    if (found == pending_.end()) return;  // not ours, or its link has ended
    // The entry is removed before the handler runs, so the handler may send the next transaction
    // or end the link without meeting its own entry, and a second answer finds nothing.
    TransactionHandler handler = std::move(found->second.handler);
    pending_.erase(found);
    WatchAnswers();
    TransactionResult result;
    result.response = response;
    try {
        handler(result);
    } catch (...) {
        // The exchanges handle their own errors; nothing may reach the frame.
    }
}

// 0 switches the watch off, and negative values count as 0. A wait already running is judged by
// the new period.
void CommunicationManager::SetAnswerTimeout(int32_t milliseconds)
{
    answerTimeout_ = milliseconds < 0 ? 0 : milliseconds;
    WatchAnswers();
}

// The watch runs only while something waits for an answer.
void CommunicationManager::WatchAnswers()
{
    // Called after each change to pending_ or to the link state that can start or end a wait.
    if (!watch_) return;
    const bool waiting = !pending_.empty() || link_ == Link::Connecting || link_ == Link::Closing;
    if (!waiting || answerTimeout_ == 0) {
        watch_->SetEnabled(false);
        return;
    }
    if (watch_->Interval() != answerTimeout_) watch_->SetInterval(answerTimeout_);
    watch_->SetEnabled(true);
}

void CommunicationManager::OnWatchTick()
{
    // Overdue: asked for before the previous tick, so waiting at least one whole period.
    const uint64_t tick = ++watchTicks_;
    // A request made at tick 4 is left alone at tick 5 and overdue at tick 6. The first tick may
    // follow the request almost at once, so a single tick proves nothing.
    auto overdueSince = [tick](uint64_t asked) { return tick - asked >= 2; };
    // Handlers called below may drop the last outside reference to the manager.
    std::shared_ptr<CommunicationManager> keep = shared_from_this();
    if ((link_ == Link::Connecting || link_ == Link::Closing) && overdueSince(linkRequestTick_)) {
        const bool connecting = link_ == Link::Connecting;
        if (auto channel = channel_.lock()) channel->AbortRequest(reference_);
        if (connecting) connectFailure_ = "the channel did not answer the connect";
        LinkClosed(connecting ? "The device could not be connected: the channel did not answer the connect."
                              : "The channel did not answer the disconnect; the connection was dropped.");
        // LinkClosed has already failed all open transactions, so none is left to check.
        return;
    }
    // Handlers are collected first and called after the loop, because one of them may send a
    // transaction or close the link and so change pending_ during the iteration.
    std::vector<TransactionHandler> overdue;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (overdueSince(it->second.sentAtTick)) {
            overdue.push_back(std::move(it->second.handler));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    WatchAnswers();
    for (TransactionHandler& handler : overdue) {
        TransactionResult result;
        // A single missing answer fails only its own transaction; the link stays open. If the
        // answer still arrives, its id is no longer in pending_ and it is dropped.
        result.failure = ceNoAnswer;
        result.text = "The channel gave no answer within " + std::to_string(answerTimeout_) + " ms.";
        try {
            handler(result);
        } catch (...) {
        }
    }
}

// The common end of a link. Its own state is reset before anything outside is called, so an error
// handler already sees a closed link. An empty text marks an intended end and reports nothing.
void CommunicationManager::LinkClosed(const std::string& why)
{
    link_ = Link::Closed;
    reference_.clear();
    connectInvokeId_.clear();
    disconnectInvokeId_.clear();
    keepConnection_ = false;
    // All shares end with the link. Users that still call ReleaseConnection afterwards are
    // absorbed by its check for zero.
    shares_ = 0;
    if (!why.empty()) ReportError(why);
    UpdateOnline();
    WatchAnswers();
    FailPending(why.empty() ? "The connection to the device has ended." : why);
    RunConnectWaiters(false);
    FinishRelease();
}

void CommunicationManager::FailPending(const std::string& why)
{
    if (pending_.empty()) return;
    std::map<std::string, Pending> failed;
    // Swapped out so that pending_ is empty before any handler runs; transactions sent by a
    // handler are not mixed with the failed ones.
    failed.swap(pending_);
    WatchAnswers();
    std::shared_ptr<platform::IDispatcher> dispatcher = Dispatcher();
    if (!dispatcher) return;
    for (auto& entry : failed) {
        // Posted, so that the code which closed the link finishes before the handlers react.
        // Without a dispatcher they are dropped uncalled.
        dispatcher->Post([handler = std::move(entry.second.handler), why] {
            TransactionResult result;
            result.failure = ceNotConnected;
            result.text = why;
            try {
                handler(result);
            } catch (...) {
            }
        });
    }
}

void CommunicationManager::RunConnectWaiters(bool connected)
{
    if (connectWaiters_.empty()) return;
    std::vector<std::function<void(bool)>> waiters;
    // Each waiter is answered once; one that calls WhenConnected again lands in the new, empty
    // list.
    waiters.swap(connectWaiters_);
    std::shared_ptr<platform::IDispatcher> dispatcher = Dispatcher();
    if (!dispatcher) return;
    for (auto& waiter : waiters) {
        dispatcher->Post([waiter = std::move(waiter), connected] {
            try {
                waiter(connected);
            } catch (...) {
            }
        });
    }
}

void CommunicationManager::UpdateOnline()
{
    context_.Parameters().SetOnline(link_ == Link::Open);
}

// Takes a share of the link, to be given back with ReleaseConnection. ceNone may also mean that
// the link is still being opened; WhenConnected tells when that is settled. A failed call takes no
// share.
CommErrorCode CommunicationManager::AcquireConnection()
{
    if (link_ != Link::Open && link_ != Link::Connecting && !RequestConnection()) return ceNotConnected;
    ++shares_;
    return ceNone;
}

void CommunicationManager::ReleaseConnection()
{
    if (shares_ > 0) --shares_;
    if (!Unused()) return;
    // Closed on the next turn of the loop: a user that takes the link at once (the next page after a
    // page switch) keeps it instead of finding it being closed.
    std::shared_ptr<platform::IDispatcher> dispatcher = Dispatcher();
    if (!dispatcher) {
        Disconnect();
        return;
    }
    dispatcher->Post([weak = weak_from_this()] {
        // Checked again on that turn, because a share, a hold or a transaction may have been added
        // since. The weak pointer covers a manager destroyed in between.
        if (auto self = weak.lock(); self && self->Unused()) self->Disconnect();
    });
}

bool CommunicationManager::Unused() const
{
    // Only an open link counts: one still being opened is not closed by a release.
    return shares_ == 0 && !keepConnection_ && link_ == Link::Open && pending_.empty();
}

// Waits only while connecting. Otherwise the answer is already known and is posted with the state
// at the time of the call, so the callback does not run inside this function.
void CommunicationManager::WhenConnected(std::function<void(bool connected)> then)
{
    if (link_ == Link::Connecting) {
        connectWaiters_.push_back(std::move(then));
        return;
    }
    std::shared_ptr<platform::IDispatcher> dispatcher = Dispatcher();
    if (!dispatcher) return;
    dispatcher->Post([then = std::move(then), connected = link_ == Link::Open] { then(connected); });
}

// On true the handler later gets the answer, a timeout or the end of the link. On false the reason
// is in failure.
bool CommunicationManager::SendTransaction(const fdt::HartRequest& request, TransactionHandler handler,
                                           TransactionResult& failure)
{
    failure = {};
    std::shared_ptr<fdt::IFdtCommunication> channel = channel_.lock();
    // The channel is held weakly and can vanish while the link still counts as open; closing it
    // here brings the state and the other users up to date.
    if (link_ == Link::Open && !channel) LinkClosed("The communication channel is gone.");
    if (link_ != Link::Open || !channel) {
        failure.failure = ceNotConnected;
        failure.text = "There is no connection to the device.";
        return false;
    }
    const std::string invokeId = NewInvokeId();
    // Entered before the request goes out, so that an answer given while TransactionRequest is
    // still running finds its handler.
    pending_[invokeId] = Pending{std::move(handler), watchTicks_};
    WatchAnswers();
    if (!channel->TransactionRequest(reference_, invokeId, Xml::BuildTransactionRequest(request))) {
        pending_.erase(invokeId);
        WatchAnswers();
        failure.failure = ceNotConnected;
        failure.text = "The communication channel refused the request: the connection has ended.";
        return false;
    }
    return true;
}

}  // namespace runtime
