#pragma once
// The frame's HART communication channel, wired to the simulated Corvex. It takes the FDT
// data-exchange XML of a DTM, runs the exchange on the device and answers through the DTM's
// IFdtCommunicationEvents, always from a task posted to the dispatcher, never inside the request.
// Every frame on the wire goes to the transaction log; the wire time of each is summed up.
// Paced, the channel carries one exchange at a time and answers when its wire time has passed on
// a timer, as a 1200 bit/s loop does; unpaced it answers as soon as the posted task runs.
// The frame's Connect and Disconnect reach the DTM that holds the channel through its link requests.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimulatedDevice.h"
#include "frame/sim/WireTime.h"
#include "platform/core/IDispatcher.h"
#include "platform/core/ITimer.h"
#include "runtime/ChannelLinkRequests.h"
#include "runtime/fdt/HartCommunicationXml.h"
#include "runtime/fdt/IFdtCommunication.h"
#include "runtime/fdt/IFdtCommunicationEvents.h"

namespace frame {

class FrameTexts;

class HartChannel : public fdt::IFdtCommunication,
                    public runtime::ChannelLinkRequests,
                    public std::enable_shared_from_this<HartChannel> {
public:
    static std::shared_ptr<HartChannel> Create(std::shared_ptr<SimulatedDevice> device,
                                               std::shared_ptr<platform::IDispatcher> dispatcher,
                                               std::shared_ptr<TransactionLog> log = nullptr);
    // A channel that goes away with its link open tells the DTM through OnAbort.
    ~HartChannel() override;

    std::string ConnectRequest(std::shared_ptr<fdt::IFdtCommunicationEvents> callback,
                               const std::string& invokeId, const std::string& connectRequest) override;
    bool DisconnectRequest(const std::string& communicationReference, const std::string& invokeId) override;
    bool TransactionRequest(const std::string& communicationReference, const std::string& invokeId,
                            const std::string& request) override;
    bool AbortRequest(const std::string& communicationReference) override;

    // The frame drops the link (cable pulled, user stop): pending answers are dropped, the DTM
    // gets OnAbort. False when no link is open.
    bool Abort();

    // Answers after the modelled wire time, measured by timers of `timers`; nullptr answers at once.
    // Taken for the next exchange on the wire.
    void PaceWith(std::shared_ptr<platform::ITimerFactory> timers);
    bool Paced() const { return timers_ != nullptr; }
    // An exchange is on the wire or waits for it (paced only).
    bool OnTheWire() const { return wireBusy_; }

    // Why a connect failed: the device stayed silent, or it answered command 0 with `responseCode`;
    // `reason` says it in words.
    struct ConnectFailure {
        bool answered = false;
        int shortAddress = 0;
        int responseCode = 0;
        std::string reason;
    };
    using ConnectFailureHandler = std::function<void(const ConnectFailure&)>;
    // Called once, after the DTM has had its answer, if the next connect fails (the frame's own
    // Connect, whose user is told why). Cleared by that connect's answer either way.
    void NotifyNextConnectFailure(ConnectFailureHandler handler) { connectFailure_ = std::move(handler); }

    // The texts its failures are told in; English until given.
    void UseTexts(std::shared_ptr<const FrameTexts> texts);

    bool IsConnected() const { return state_ == LinkState::Connected; }
    const std::string& CommunicationReference() const { return reference_; }
    // Frames sent to the device so far, connect included, and their time on a real loop.
    size_t Transactions() const { return transactions_; }
    WireTime TotalWireTime() const { return wireTime_; }
    const std::shared_ptr<TransactionLog>& Log() const { return log_; }

private:
    enum class LinkState { Closed, Connecting, Connected, Disconnecting };

    HartChannel(std::shared_ptr<SimulatedDevice> device, std::shared_ptr<platform::IDispatcher> dispatcher,
                std::shared_ptr<TransactionLog> log);

    bool OwnsLink(const std::string& communicationReference) const;
    void CloseLink();
    using Work = std::function<void(HartChannel&)>;
    // Posts `work` to run later, unless the channel is gone or the link it belongs to has ended.
    void PostForLink(Work work);
    // Runs `work` later: posted at once, or paced, in turn on the wire.
    void Schedule(Work work);
    void StartNextOnWire();
    void AnswerArrived();
    // Hands the answer of the work now running to the DTM: at once, or when its wire time is over.
    void Deliver(std::function<void()> answer);
    SimTransaction Exchange(const HartAddress& address, uint8_t command, const std::vector<uint8_t>& data);

    const FrameTexts& Texts() const;
    void RunConnect(const std::string& invokeId, int shortAddress);
    void RunTransaction(const std::string& invokeId, const std::string& request);
    void RunDisconnect(const std::string& invokeId);

    std::shared_ptr<SimulatedDevice> device_;
    std::shared_ptr<platform::IDispatcher> dispatcher_;
    std::shared_ptr<TransactionLog> log_;

    LinkState state_ = LinkState::Closed;
    uint64_t link_ = 0;  // counts links, so that work of an ended link is dropped
    std::string reference_;
    std::weak_ptr<fdt::IFdtCommunicationEvents> callback_;
    std::array<uint8_t, 5> uniqueAddress_{};
    ConnectFailureHandler connectFailure_;
    std::shared_ptr<const FrameTexts> texts_;

    size_t transactions_ = 0;
    WireTime wireTime_;

    struct WireWork {
        uint64_t link;
        Work work;
    };
    std::shared_ptr<platform::ITimerFactory> timers_;
    std::unique_ptr<platform::ITimer> wireTimer_;
    std::deque<WireWork> wireQueue_;
    bool wireBusy_ = false;
    WireTime workWireTime_;         // of the work now on the wire
    std::function<void()> answer_;  // waits for the end of its wire time
    uint64_t answerLink_ = 0;
};

}  // namespace frame
