/*
 * Turns a DTM's connect, transaction and disconnect requests into exchanges with the simulated
 * device. A request is checked at once and becomes a Work item; Schedule posts it or queues it for
 * the wire, a Run method later does the exchange and builds the XML answer, and Deliver passes
 * that on directly or parks it for AnswerArrived. The counter link_ ties work to its link:
 * CloseLink raises it, so queued work and a parked answer of an ended link fall away. A connect
 * must succeed before transactions are accepted, since it also supplies the long address they use.
 */
#include "frame/host/HartChannel.h"

#include <utility>

#include "frame/app/session/FrameTexts.h"
#include "platform/core/Guid.h"
#include "tolvane/datamodel/ValueListText.h"

namespace frame {
namespace {

namespace Xml = fdt::HartCommunicationXml;
namespace Errors = fdt::CommunicationErrors;

constexpr int kConnectAttempts = 4;
constexpr uint8_t kBusyResponseCode = 32;
constexpr int32_t kEnglish = 9;

// A response code with what it means: "16 (Access restricted)".
std::string ResponseCodeText(const FrameTexts& texts, uint8_t code)
{
    std::string meaning =
        tolvane::ValueListText::GetListEntry(texts.Text("frame_ResponseCodes"), code, false);
    // A code without a list entry is told by range: 31 counts as command specific, 40 as unknown.
    if (meaning.empty())
        meaning = texts.Text(code < kBusyResponseCode ? "frame_ResponseCodeCommandSpecific"
                                                      : "frame_ResponseCodeUnknown");
    return std::to_string(code) + " (" + meaning + ")";
}

std::string NewReference()
{
    std::string text = platform::Guid::NewRandom().ToString();
    return text.substr(1, text.size() - 2);
}

}  // namespace

std::shared_ptr<HartChannel> HartChannel::Create(std::shared_ptr<SimulatedDevice> device,
                                                 std::shared_ptr<platform::IDispatcher> dispatcher,
                                                 std::shared_ptr<TransactionLog> log)
{
    // The constructor is private, so std::make_shared cannot reach it. The shared_ptr is needed
    // because posted work finds the channel through weak_from_this.
    return std::shared_ptr<HartChannel>(
        new HartChannel(std::move(device), std::move(dispatcher), std::move(log)));
}

HartChannel::HartChannel(std::shared_ptr<SimulatedDevice> device,
                         std::shared_ptr<platform::IDispatcher> dispatcher,
                         std::shared_ptr<TransactionLog> log)
    : device_(std::move(device)),
      dispatcher_(std::move(dispatcher)),
      log_(log ? std::move(log) : std::make_shared<TransactionLog>())
{
}

void HartChannel::UseTexts(std::shared_ptr<const FrameTexts> texts)
{
    texts_ = std::move(texts);
}

const FrameTexts& HartChannel::Texts() const
{
    // Built on the first use and kept, so the returned reference stays valid when no texts were
    // given.
    static const FrameTexts english(kEnglish);
    return texts_ ? *texts_ : english;
}

HartChannel::~HartChannel()
{
    if (state_ == LinkState::Closed) return;
    // Captures copies and not the channel, which is gone when the task runs. PostForLink would
    // drop this task, as its weak pointer could no longer be locked.
    dispatcher_->Post([callback = callback_, reference = reference_] {
        if (auto events = callback.lock()) events->OnAbort(reference);
    });
}

void HartChannel::PostForLink(Work work)
{
    // The link number is taken now and compared when the task runs: work posted for link 3 does
    // nothing once the channel is closed or has moved on to a later link.
    dispatcher_->Post([self = weak_from_this(), link = link_, work = std::move(work)]() mutable {
        std::shared_ptr<HartChannel> channel = self.lock();
        if (channel && channel->link_ == link && channel->state_ != LinkState::Closed) work(*channel);
    });
}

void HartChannel::PaceWith(std::shared_ptr<platform::ITimerFactory> timers)
{
    timers_ = std::move(timers);
    // While the wire is busy the timer must stay, because destroying it would lose the tick that
    // ends the current exchange and starts the next one.
    if (!wireBusy_) wireTimer_.reset();  // the next answer waits on a timer of the new kind
    // Paced, the device's own clock moves with the time that really passes on the wire.
    device_->CountWireTime(timers_ == nullptr);
}

void HartChannel::Schedule(Work work)
{
    // When pacing is switched off with the wire still busy, new work joins the queue all the same,
    // so it cannot overtake what waits there.
    if (!timers_ && !wireBusy_) {
        PostForLink(std::move(work));
        return;
    }
    wireQueue_.push_back({link_, std::move(work)});
    if (wireBusy_) return;
    // Set before the task is posted, so further requests only append and a single chain works
    // through the queue.
    wireBusy_ = true;
    dispatcher_->Post([self = weak_from_this()] {
        if (std::shared_ptr<HartChannel> channel = self.lock()) channel->StartNextOnWire();
    });
}

void HartChannel::StartNextOnWire()
{
    while (!wireQueue_.empty()) {
        WireWork next = std::move(wireQueue_.front());
        wireQueue_.pop_front();
        if (next.link != link_ || state_ == LinkState::Closed) continue;  // its link has ended
        // Cleared for each work item, since Exchange adds to it on every frame, also on those sent
        // without pacing.
        workWireTime_ = {};
        answer_ = nullptr;
        next.work(*this);
        answerLink_ = link_;
        if (!answer_) continue;
        // The timer counts whole milliseconds; the answer never comes before its last bit.
        const int64_t ms = (workWireTime_.bits * 1000 + WireTime::kBitRate - 1) / WireTime::kBitRate;
        // The division above rounds up: at 1200 bit/s, 100 bits take 83.3 ms and wait 84. Work
        // that sent no frame, such as a disconnect, has 0 ms and is answered directly.
        if (ms <= 0 || !timers_) {
            AnswerArrived();
            return;
        }
        // One timer serves all exchanges and is connected just once; a second Connect would make
        // each tick call AnswerArrived twice.
        if (!wireTimer_) {
            wireTimer_ = timers_->CreateTimer();
            wireTimer_->Timer.Connect([this] { AnswerArrived(); });
        }
        wireTimer_->SetEnabled(false);
        wireTimer_->SetInterval(static_cast<int>(ms));
        wireTimer_->SetEnabled(true);
        return;
    }
    wireBusy_ = false;
}

void HartChannel::AnswerArrived()
{
    const std::shared_ptr<HartChannel> keep = shared_from_this();  // the DTM may let go of it meanwhile
    // Stopped first, so that one wait gives one answer.
    if (wireTimer_) wireTimer_->SetEnabled(false);
    // Moved out before the call, which leaves answer_ free for the next work item.
    std::function<void()> answer = std::move(answer_);
    answer_ = nullptr;
    // A link dropped while the answer was on its way takes the answer with it.
    if (answer && answerLink_ == link_) answer();
    // Runs even when the answer was dropped; otherwise the queue would stand still with wireBusy_
    // set.
    StartNextOnWire();
}

void HartChannel::Deliver(std::function<void()> answer)
{
    // On the wire the answer is parked for StartNextOnWire to time; with no timers and an idle
    // wire it runs before this returns.
    if (timers_ || wireBusy_)
        answer_ = std::move(answer);
    else
        answer();
}

bool HartChannel::OwnsLink(const std::string& communicationReference) const
{
    return state_ != LinkState::Closed && !communicationReference.empty() &&
           communicationReference == reference_;
}

void HartChannel::CloseLink()
{
    state_ = LinkState::Closed;
    // Makes queued work and a parked answer stale, even if a new link is opened before they come
    // up.
    ++link_;
    reference_.clear();
    callback_.reset();
    // A handler not yet used goes with the link, which is why RunConnect takes it out before its
    // answer closes the link.
    connectFailure_ = nullptr;
}

std::string HartChannel::ConnectRequest(std::shared_ptr<fdt::IFdtCommunicationEvents> callback,
                                        const std::string& invokeId, const std::string& connectRequest)
{
    fdt::HartConnectParameters parameters;
    std::string error;
    // One link at a time: a missing callback, a link not yet closed or a malformed request gives
    // an empty reference, and no answer follows.
    if (!callback || state_ != LinkState::Closed ||
        !Xml::ParseConnectRequest(connectRequest, parameters, error))
        return {};
    state_ = LinkState::Connecting;
    ++link_;
    reference_ = NewReference();
    callback_ = callback;
    Schedule(
        [invokeId, address = parameters.shortAddress](HartChannel& c) { c.RunConnect(invokeId, address); });
    return reference_;
}

bool HartChannel::DisconnectRequest(const std::string& communicationReference, const std::string& invokeId)
{
    // A link still connecting may be disconnected too; a second disconnect is refused.
    if (!OwnsLink(communicationReference) || state_ == LinkState::Disconnecting) return false;
    state_ = LinkState::Disconnecting;
    Schedule([invokeId](HartChannel& c) { c.RunDisconnect(invokeId); });
    return true;
}

bool HartChannel::TransactionRequest(const std::string& communicationReference, const std::string& invokeId,
                                     const std::string& request)
{
    // Refused until the connect answer has been delivered, as uniqueAddress_ is not known to be
    // valid before.
    if (!OwnsLink(communicationReference) || state_ != LinkState::Connected) return false;
    Schedule([invokeId, request](HartChannel& c) { c.RunTransaction(invokeId, request); });
    return true;
}

bool HartChannel::AbortRequest(const std::string& communicationReference)
{
    if (!OwnsLink(communicationReference)) return false;
    // The DTM asked for this itself, so unlike Abort it gets no OnAbort.
    CloseLink();
    return true;
}

bool HartChannel::Abort()
{
    if (state_ == LinkState::Closed) return false;
    // Callback and reference are copied first because CloseLink clears both. The task is posted
    // directly, since PostForLink would drop it for a closed link.
    std::weak_ptr<fdt::IFdtCommunicationEvents> callback = callback_;
    std::string reference = reference_;
    CloseLink();
    dispatcher_->Post([callback, reference] {
        if (auto events = callback.lock()) events->OnAbort(reference);
    });
    return true;
}

SimTransaction HartChannel::Exchange(const HartAddress& address, uint8_t command,
                                     const std::vector<uint8_t>& data)
{
    log_->Request(command, data);
    SimTransaction t = device_->Transact(address, command, data);
    if (t.answered)
        log_->Response(command, t.responseCode, t.deviceStatus, t.data);
    else
        log_->NoAnswer(command);
    // A frame without an answer counts as well. Its time goes into the channel's total and into
    // that of the current work, so the tries of one connect are paced as a single wait.
    ++transactions_;
    wireTime_ += t.wireTime;
    workWireTime_ += t.wireTime;
    return t;
}

void HartChannel::RunConnect(const std::string& invokeId, int shortAddress)
{
    // A master tries command 0 again when the device is silent or busy, before it gives up.
    SimTransaction t;
    int silent = 0, busy = 0;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        t = Exchange(HartAddress::Short(static_cast<uint8_t>(shortAddress)), 0, {});
        if (t.answered && t.responseCode != kBusyResponseCode) break;
        // An answer that gets here was a busy one, as any other has left the loop.
        ++(t.answered ? busy : silent);
    }
    const std::vector<uint8_t>& d = t.data;
    // Byte 11 is the last one read below, hence at least 12 bytes.
    const bool identified = t.answered && t.responseCode == 0 && d.size() >= 12 && d[0] == 254;
    std::string response;
    std::string reason;
    if (identified) {
        // The low six bits of d[1] are kept and the top bit is set, so 0x26 becomes 0xA6; d[2] and
        // the three bytes from d[9] complete the five.
        uniqueAddress_ = {static_cast<uint8_t>(0x80 | (d[1] & 0x3F)), d[2], d[9], d[10], d[11]};
        response = Xml::BuildConnectResponse({reference_, shortAddress, d[1], d[2], d[5], d[6],
                                              static_cast<uint32_t>(d[9] << 16 | d[10] << 8 | d[11])});
    } else if (busy == 0 && !t.answered) {
        // Every try was silent. A mix, such as silent, busy, busy, silent, goes to the next
        // branch, which reports 4 tries, 2 silent and 2 busy.
        reason = Texts().Text("frame_ChannelNoDevice", std::to_string(shortAddress));
        response = Xml::BuildCommunicationError({Errors::kNoResponse, reason});
    } else if (!t.answered || t.responseCode == kBusyResponseCode) {
        reason = Texts().Text("frame_ChannelIdentTries", {std::to_string(kConnectAttempts),
                                                          std::to_string(silent), std::to_string(busy)});
        response = Xml::BuildCommunicationError({Errors::kConnectFailed, reason});
    } else if (t.responseCode != 0) {
        reason = Texts().Text("frame_ChannelIdentRefused", ResponseCodeText(Texts(), t.responseCode));
        response = Xml::BuildCommunicationError({Errors::kConnectFailed, reason});
    } else {
        // Answered with success, but no identification: too short, or not the expanded one.
        reason = d.size() < 12 ? Texts().Text("frame_ChannelIdentShort", std::to_string(d.size()))
                               : Texts().Text("frame_ChannelIdentForeign", std::to_string(d[0]));
        response = Xml::BuildCommunicationError({Errors::kConnectFailed, reason});
    }
    std::weak_ptr<fdt::IFdtCommunicationEvents> events = callback_;
    // Taken out of the member so it serves this connect alone; on success it is discarded unused.
    ConnectFailureHandler failed = std::exchange(connectFailure_, nullptr);
    if (identified) failed = nullptr;
    const ConnectFailure why{t.answered, shortAddress, t.responseCode, reason};
    // The link is open (or closed again) when the answer arrives, not while it is on the wire.
    Deliver([this, identified, events, invokeId, response, failed = std::move(failed), why] {
        // The state changes before the DTM is called, so it can send a transaction, or after a
        // failure connect again, from inside OnConnectResponse.
        if (identified)
            state_ = LinkState::Connected;
        else
            CloseLink();
        if (auto e = events.lock()) e->OnConnectResponse(invokeId, response);
        if (failed) failed(why);
    });
}

void HartChannel::RunTransaction(const std::string& invokeId, const std::string& request)
{
    fdt::HartRequest parsed;
    std::string error;
    std::string response;
    if (!Xml::ParseTransactionRequest(request, parsed, error)) {
        // Nothing is sent for a request that does not parse; the DTM still gets an answer, with
        // the parser's reason.
        response = Xml::BuildCommunicationError({Errors::kInvalidRequest, error});
    } else {
        const uint8_t command = static_cast<uint8_t>(parsed.commandNumber);
        SimTransaction t = Exchange(HartAddress::Long(uniqueAddress_), command, parsed.data);
        // A non-zero response code is still a normal transaction response; only silence becomes a
        // communication error.
        response =
            t.answered
                ? Xml::BuildTransactionResponse({command, t.responseCode, t.deviceStatus, t.data})
                : Xml::BuildCommunicationError(
                      {Errors::kNoResponse, Texts().Text("frame_ChannelNoAnswer", std::to_string(command))});
    }
    Deliver([events = callback_, invokeId, response] {
        if (auto e = events.lock()) e->OnTransactionResponse(invokeId, response);
    });
}

void HartChannel::RunDisconnect(const std::string& invokeId)
{
    std::weak_ptr<fdt::IFdtCommunicationEvents> events = callback_;
    // Built before CloseLink clears the reference it carries.
    const std::string response = Xml::BuildDisconnectResponse(reference_);
    Deliver([this, events, invokeId, response] {
        // Closed before the DTM hears of it, so a ConnectRequest made from inside
        // OnDisconnectResponse finds the channel free.
        CloseLink();
        if (auto e = events.lock()) e->OnDisconnectResponse(invokeId, response);
    });
}

}  // namespace frame
