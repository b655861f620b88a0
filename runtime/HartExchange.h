#pragma once
// One run of HART transactions for a list of elements, one after the other: the data model builds
// each request, the communication manager sends it over the frame's channel, the data model reads
// the response; repeated when the model asks, sent again when the device did not answer. A failed
// transaction leaves its communication error in the element. Every step after Start runs from posted
// work, so nothing of it happens inside the call that started it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/BuiltValues.h"
#include "runtime/CommError.h"
#include "runtime/TransactionRequest.h"
#include "runtime/fdt/HartCommunicationXml.h"

namespace runtime {

class CommunicationManager;
class DTMContext;
class IPrivateDataElement;

struct ExchangeRequest {
    std::shared_ptr<IPrivateDataElement> element;
    bool write = false;
};

struct ExchangeOptions {
    bool reportProgress = false;  // Progress after every request
    bool stopOnError = true;      // end at the first communication failure
};

// A request that did not go through: the element and why. `cause` and `command`/`code` say it for a
// text of the DTM's own; `reason` says it in the runtime's words.
struct ExchangeFailure {
    // NotHeld: the exchange went through, but the data set cannot hold what the device answered (an
    // upload's value in a unit that states no size).
    enum class Cause { Other, NoAnswer, ChannelFailed, ResponseCode, Busy, ShortAnswer, ForeignAnswer, NotHeld };
    std::string element;
    std::string reason;
    Cause cause = Cause::Other;
    int32_t command = -1;
    int32_t code = 0;  // ResponseCode: the response code; ShortAnswer: the data bytes that came
};

struct ExchangeOutcome {
    int32_t requests = 0;       // requests in the run
    int32_t answered = 0;       // requests the device answered
    int32_t failures = 0;       // requests ended by a communication failure
    int32_t deviceErrors = 0;   // answers with an error response code
    int32_t writeRefusals = 0;  // writes among them
    CommErrorCode firstFailure = ceNone;
    std::string errorText;  // the first failure, or the first device error when there was none
    bool cancelled = false;
    // Every request whose element got nothing it asked for: no answer, an answer refused, error-coded,
    // short or still busy, or a request that could not be built.
    std::vector<ExchangeFailure> failed;
};

class HartExchange : public std::enable_shared_from_this<HartExchange> {
public:
    using Finished = std::function<void(const ExchangeOutcome&)>;
    using Progress = std::function<void(int32_t percent)>;

    static std::shared_ptr<HartExchange> Create(DTMContext& context, std::weak_ptr<CommunicationManager> comm,
                                                std::vector<ExchangeRequest> requests,
                                                ExchangeOptions options, Progress progress,
                                                Finished finished);

    // Posts the first step. False when there is no dispatcher or no communication manager. The run
    // holds a share of the connection until it ends, so closing a list meanwhile does not cut it.
    bool Start();
    ~HartExchange();
    // No further request is sent; the one on the wire is still read. Finished follows with cancelled.
    void Cancel();
    // No further request and no Finished: the owner is gone or has been released.
    void Abandon();
    // Has the data model build the request of `request` into `transaction`, nothing sent. True when
    // there is a command to send; False with BuildError set when the request cannot be built.
    static bool Build(DTMContext& context, const ExchangeRequest& request, TransactionRequest& transaction);
    // The same, keeping in `built` what the build put into the data set.
    static bool Build(DTMContext& context, const ExchangeRequest& request, TransactionRequest& transaction,
                      BuiltValues& built);
    // Has the data model build every one of `requests`, nothing sent; what building puts into the data set
    // goes back at once. The elements whose request cannot be built, with why; empty when all build.
    static std::vector<ExchangeFailure> Unbuilt(DTMContext& context,
                                                const std::vector<ExchangeRequest>& requests);
    bool IsDone() const { return done_; }
    // The requests ended so far (the one on the wire is not among them) and what they did not get through.
    size_t Ended() const { return done_ ? requests_.size() : index_; }
    const ExchangeOutcome& SoFar() const { return outcome_; }

private:
    HartExchange(DTMContext& context, std::weak_ptr<CommunicationManager> comm,
                 std::vector<ExchangeRequest> requests, ExchangeOptions options, Progress progress,
                 Finished finished);

    void Begin();
    void Next();
    bool SendCurrent();
    void OnAnswer(const std::string& response);
    void OnSendFailure(CommErrorCode code, const std::string& text);
    void ReadResponse(const fdt::HartResponse& response);
    void FailCurrent(CommErrorCode code, const std::string& text, const std::string& reason,
                     ExchangeFailure::Cause cause = ExchangeFailure::Cause::Other, int32_t detail = 0);
    void NoteDeviceError(const std::string& text, bool write);
    void NoteFailed(const std::string& reason, ExchangeFailure::Cause cause = ExchangeFailure::Cause::Other,
                    int32_t code = 0);
    void Step();
    void Advance();
    void Finish();
    void Announce(const std::shared_ptr<IPrivateDataElement>& element);
    // `told`: the data set hears of each value put back (not while the exchange goes with its owner).
    void PutBackBuilt(bool told = true);
    void GiveBackConnection();
    std::string CurrentName() const;
    std::string CurrentLabel() const;

    DTMContext& context_;
    std::weak_ptr<CommunicationManager> comm_;
    std::vector<ExchangeRequest> requests_;
    ExchangeOptions options_;
    Progress progress_;
    Finished finished_;

    size_t index_ = 0;
    TransactionRequest transaction_;
    // Put back when the run ends, after its completion has seen the answers.
    BuiltValues built_;
    fdt::HartRequest wire_;
    int32_t retriesLeft_ = 0;
    int32_t repeats_ = 0;
    bool waiting_ = false;
    bool holdsConnection_ = false;
    bool stop_ = false;
    bool abandoned_ = false;
    bool done_ = false;
    ExchangeOutcome outcome_;
};

}  // namespace runtime
