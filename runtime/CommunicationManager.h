#pragma once
// The runtime's communication object: the frame's HART channel, the connection to the device and
// the transactions sent over it. The frame's answers come back through the DTM object's
// IFdtCommunicationEvents, which hands them on to the On... members here; a DTM without those events
// (tests, tools) gets them delivered directly. The channel is held without owning it: the frame owns
// it, and a channel that has gone counts as absent.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/IDispatcher.h"
#include "platform/core/ITimer.h"
#include "runtime/CommError.h"
#include "runtime/fdt/HartCommunicationXml.h"

namespace fdt {
class IFdtCommunication;
class IFdtCommunicationEvents;
}  // namespace fdt

namespace runtime {

class DTMContext;
class IPrivateProcess;

// Values of CommunicationManager::State. They number the states as the DTM's status displays do, so
// that a state shown is the state the link is in; whether a channel is set is told by Channel().
enum CommState : int32_t {
    csDisconnected = 0,         // no connection, with or without a channel
    csConnecting = 1,           // connect requested, no answer yet
    csConnected = 3,            // connected and validated
    csValidationCancelled = 4,  // the connection is being closed because its validation refused it
    csDisconnecting = 5,        // disconnect requested, no answer yet, or the release prepared
};

class CommunicationManager : public std::enable_shared_from_this<CommunicationManager> {
public:
    // What became of one transaction: the response XML, or the failure that ended it.
    struct TransactionResult {
        CommErrorCode failure = ceNone;
        std::string response;  // set when failure is ceNone
        std::string text;      // why it failed
    };
    using TransactionHandler = std::function<void(const TransactionResult&)>;

    // Without a dispatcher the one of the current platform services is used.
    static std::shared_ptr<CommunicationManager> Create(
        DTMContext& context, std::shared_ptr<platform::IDispatcher> dispatcher = nullptr);
    ~CommunicationManager();
    CommunicationManager(const CommunicationManager&) = delete;
    CommunicationManager& operator=(const CommunicationManager&) = delete;

    // ---- channel and connection ----
    std::shared_ptr<fdt::IFdtCommunication> Channel() const { return channel_.lock(); }
    // A new channel, or none (null). A connection still open on the old channel is aborted first. A
    // channel that offers ChannelLinkRequests has its connect and disconnect requests taken as Connect
    // and Disconnect.
    void SetCommunication(const std::shared_ptr<fdt::IFdtCommunication>& channel);
    int32_t State() const;
    // True from a connect request until the connection has ended.
    bool IsActive() const { return link_ != Link::Closed; }
    bool IsConnected() const { return link_ == Link::Open; }
    // The link is closing or closed because Disconnect was asked for (by the frame's user or the DTM),
    // not because it broke; until the next connect.
    bool DisconnectRequested() const { return disconnectRequested_ && !cancelledAtValidation_; }
    const std::string& CommunicationReference() const { return reference_; }

    // Asks the channel for a connection that stays until Disconnect; True when the request was taken
    // (also when a connection is open or being made already). The answer comes in OnConnectResponse.
    bool Connect();
    // True when the disconnect request was taken or nothing was connected.
    bool Disconnect();
    // Drops the connection at once (no answer awaited); transactions still waiting end with an error.
    bool Terminate();
    // Disconnects and then tells `callback` OnProcessFinished(invokeId, True). False when the channel
    // refused the disconnect; then nothing will follow.
    bool PrepareToRelease(const std::string& invokeId, const std::shared_ptr<IPrivateProcess>& callback);

    // ---- settings ----
    // How often a transaction the device did not answer is sent again (default 3).
    int32_t RetryCount() const { return retryCount_; }
    void SetRetryCount(int32_t count) { retryCount_ = count < 0 ? 0 : count; }
    // Settings of the data model, kept for the channel; the frame's HART channel takes none of them.
    int32_t CommSetting1() const { return commSetting1_; }
    void SetCommSetting1(int32_t value) { commSetting1_ = value; }
    int32_t CommSetting2() const { return commSetting2_; }
    void SetCommSetting2(int32_t value) { commSetting2_ = value; }
    // Most transactions one exchange may repeat because the data model asked, so that a model that
    // always asks cannot keep an exchange going for ever.
    static constexpr int32_t kMaxRepeats = 50;
    // A frame that takes a request and never answers it must not stop the runtime: a transaction,
    // connect or disconnect still unanswered after one to two of these periods ends as unanswered.
    // Needs the platform's timers; 0 switches the watch off.
    int32_t AnswerTimeout() const { return answerTimeout_; }
    void SetAnswerTimeout(int32_t milliseconds);
    static constexpr int32_t kDefaultAnswerTimeout = 10000;

    // The data model asks for the transaction whose response it is reading to be sent again.
    // Outside such a reading it does nothing and returns False.
    bool RepeatTransaction();

    // ---- the frame's communication events (IFdtCommunicationEvents), forwarded by the DTM ----
    void OnAbort(const std::string& communicationReference);
    void OnConnectResponse(const std::string& invokeId, const std::string& response);
    void OnDisconnectResponse(const std::string& invokeId, const std::string& response);
    void OnTransactionResponse(const std::string& invokeId, const std::string& response);

    // Why the last connect failed, in the channel's words ("no device answers at polling address 0");
    // empty after a connect that succeeded or before the first.
    const std::string& ConnectFailure() const { return connectFailure_; }
    // The text of the last failure (connection or transaction); empty when none happened yet.
    const std::string& LastErrorText() const { return lastError_; }
    // Every failure, with its text, as it happens.
    platform::Event<const std::string&> ErrorReported;

    // ---- used by the runtime's exchanges ----
    // Takes a share of the connection, connecting on demand when a channel exists. A connection made
    // on demand is dropped when its last share is given back (on the next turn of the dispatcher, so
    // that a share taken at once keeps it). ceNone when connected or connecting.
    CommErrorCode AcquireConnection();
    void ReleaseConnection();
    // Calls `then(true)` once the connection is open (at once when it is), `then(false)` when it
    // cannot be had. Called from posted work only.
    void WhenConnected(std::function<void(bool connected)> then);
    // Sends one request. False (with `failure` set) when it cannot go out; otherwise `handler` runs
    // later with the response or the failure, unless the manager is gone.
    bool SendTransaction(const fdt::HartRequest& request, TransactionHandler handler,
                         TransactionResult& failure);
    // Brackets the data model's reading of a response; EndRead tells whether a repeat was asked for.
    void BeginRead();
    bool EndRead();

    std::shared_ptr<platform::IDispatcher> Dispatcher() const;
    DTMContext& Context() const { return context_; }
    void ReportError(const std::string& text);

private:
    enum class Link { Closed, Connecting, Open, Closing };
    class EventSink;

    CommunicationManager(DTMContext& context, std::shared_ptr<platform::IDispatcher> dispatcher);

    std::shared_ptr<fdt::IFdtCommunicationEvents> EventTarget();
    bool RequestConnection();
    void LinkClosed(const std::string& why);
    void FailPending(const std::string& why);
    void RunConnectWaiters(bool connected);
    void FinishRelease();
    void UpdateOnline();
    void TakeLinkRequests(const std::shared_ptr<fdt::IFdtCommunication>& channel);
    void WatchAnswers();
    void OnWatchTick();

    DTMContext& context_;
    std::shared_ptr<platform::IDispatcher> dispatcher_;
    std::shared_ptr<EventSink> sink_;
    std::weak_ptr<fdt::IFdtCommunication> channel_;

    Link link_ = Link::Closed;
    std::string reference_;
    std::string connectInvokeId_;
    std::string disconnectInvokeId_;
    bool keepConnection_ = false;  // connected by Connect, not on demand
    bool cancelledAtValidation_ = false;
    bool disconnectRequested_ = false;
    int32_t shares_ = 0;
    // An on-demand connection with no share, no exchange and nothing keeping it.
    bool Unused() const;

    struct Pending {
        TransactionHandler handler;
        uint64_t sentAtTick = 0;  // watch ticks seen when it was sent
    };
    std::map<std::string, Pending> pending_;  // by transaction invoke id
    std::vector<std::function<void(bool)>> connectWaiters_;

    std::string releaseInvokeId_;
    std::weak_ptr<IPrivateProcess> releaseCallback_;
    bool releasePending_ = false;
    bool releasePrepared_ = false;  // until the channel is set again: disconnecting from the frame

    int32_t retryCount_ = 3;
    int32_t commSetting1_ = 0;
    int32_t commSetting2_ = 0;

    int32_t answerTimeout_ = kDefaultAnswerTimeout;
    std::unique_ptr<platform::ITimer> watch_;
    uint64_t watchTicks_ = 0;
    uint64_t linkRequestTick_ = 0;  // watch ticks seen when the connect or disconnect was asked for

    std::vector<bool> reads_;  // one entry a response being read, innermost last: repeat asked for
    std::string lastError_;
    std::string connectFailure_;
};

}  // namespace runtime
