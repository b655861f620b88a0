/*
 * Runs a list of element reads and writes against a HART device, one transaction at a time, and
 * gathers the results in one outcome. Start posts Begin, Begin waits for the connection, and Next
 * builds requests until SendCurrent puts one on the wire; its answer comes back through OnAnswer
 * and ReadResponse, and Advance leads to Next again. index_ and wire_ stand for the current
 * request and do not change while it is retried or repeated. stop_ ends the run through Finish,
 * which posts the completion, while abandoned_ ends it silently. The callbacks hold the run
 * weakly, so its owner has to keep it alive until Finish has posted.
 */
#include "runtime/HartExchange.h"

#include <algorithm>
#include <exception>

#include "platform/core/VbError.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ExchangeRefusal.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/ParameterCollection.h"

namespace runtime {
namespace {

namespace Xml = fdt::HartCommunicationXml;
namespace Errors = fdt::CommunicationErrors;

// Device objects and functions answer with their 5-byte header first.
constexpr size_t kObxHeaderLength = 5;
// The busy check looks at this command alone; the header length check in OnAnswer covers 128 and
// 129.
constexpr int kObxCommand = 128;
constexpr uint8_t kObxControlBusy = 0x84;
constexpr int kBusyCode = 32;
constexpr int kNotImplementedCode = 64;

bool CarriesObxHeader(int command)
{
    return command == 128 || command == 129;
}

// Takes the description of a VbError, and what() for other exceptions.
std::string ErrorText(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const platform::VbError*>(&e)) return vb->Description();
    return e.what();
}

// Maps the channel's error to the run's own code. The distinction that matters most is ceNoAnswer,
// the one code OnAnswer sends again for; an error not listed here becomes ceBadResponse.
CommErrorCode CodeOf(const std::string& communicationError)
{
    if (communicationError == Errors::kNoResponse) return ceNoAnswer;
    if (communicationError == Errors::kNotConnected || communicationError == Errors::kConnectFailed)
        return ceNotConnected;
    if (communicationError == Errors::kInvalidRequest) return ceRequestRefused;
    return ceBadResponse;
}

// An object write the device put off: its header carries the busy control byte.
constexpr const char* kBusyReason = "the device was busy (control byte 0x84)";

// The control byte is the fourth byte of the header. Asking for the full 5 bytes first keeps
// data[3] within range for short or empty answers.
bool ObxBusy(int command, const std::vector<uint8_t>& data)
{
    return command == kObxCommand && data.size() >= kObxHeaderLength && data[3] == kObxControlBusy;
}

// Why the data model refused an answer.
std::string RefusalReason(int command, const fdt::HartResponse& response)
{
    if (ObxBusy(command, response.data)) return kBusyReason;
    return "the answer (" + std::to_string(response.data.size()) + " data bytes, response code " +
           std::to_string(response.responseCode) + ") does not hold what was asked";
}

// Has to decide by the same test as RefusalReason, so that the cause and the text of a failure
// agree.
ExchangeFailure::Cause Refusal(int command, const fdt::HartResponse& response)
{
    return ObxBusy(command, response.data) ? ExchangeFailure::Cause::Busy
                                           : ExchangeFailure::Cause::ForeignAnswer;
}

// The code with what it means, as the data model words it ("response code 64 (Command not implemented)").
std::string ResponseCodeText(int code, const std::string& meaning)
{
    std::string text = "response code " + std::to_string(code);
    if (!meaning.empty()) text += " (" + meaning + ")";
    return text;
}

// The busy test ignores bit 7 while the text keeps the full code: 160 (0xA0) masks to 32 and reads
// "response code 160 (busy) after 2 repeats". Other codes are worded with the meaning the caller
// passes in.
std::string ResponseCodeReason(int code, const std::string& meaning, int32_t repeats)
{
    if ((code & 0x7F) == kBusyCode)
        return ResponseCodeText(code, "busy") + " after " + std::to_string(repeats) + " repeats";
    return ResponseCodeText(code, meaning);
}

}  // namespace

// Cause::Busy alone is not enough, because ReadResponse also sets it for response code 32. The
// reason text tells the two apart, so kBusyReason must stay the exact text stored in the failure.
bool IsBusyAnswer(const ExchangeFailure& failure)
{
    return failure.cause == ExchangeFailure::Cause::Busy && failure.reason == kBusyReason;
}

std::shared_ptr<HartExchange> HartExchange::Create(DTMContext& context,
                                                   std::weak_ptr<CommunicationManager> comm,
                                                   std::vector<ExchangeRequest> requests,
                                                   ExchangeOptions options, Progress progress,
                                                   Finished finished)
{
    // The constructor is private, so make_shared cannot reach it. Going through a shared_ptr is
    // required, since Start and the callbacks rely on weak_from_this.
    return std::shared_ptr<HartExchange>(new HartExchange(context, std::move(comm), std::move(requests),
                                                          options, std::move(progress), std::move(finished)));
}

HartExchange::HartExchange(DTMContext& context, std::weak_ptr<CommunicationManager> comm,
                           std::vector<ExchangeRequest> requests, ExchangeOptions options, Progress progress,
                           Finished finished)
    : context_(context),
      comm_(std::move(comm)),
      requests_(std::move(requests)),
      options_(options),
      progress_(std::move(progress)),
      finished_(std::move(finished))
{
    outcome_.requests = static_cast<int32_t>(requests_.size());
}

HartExchange::~HartExchange()
{
    // Both calls cover a run dropped before it finished. The values go back without being
    // announced, because the owner may be going away at the same time.
    GiveBackConnection();
    PutBackBuilt(false);
}

void HartExchange::PutBackBuilt(bool told)
{
    std::vector<std::shared_ptr<IPrivateDataElement>> back;
    try {
        // If this throws, the list stays empty and nothing is announced below.
        back = built_.PutBack();
    } catch (...) {
        // An element that cannot take its value back keeps the built one.
    }
    // The data set lives as long as its communication manager.
    const std::shared_ptr<CommunicationManager> comm = told ? comm_.lock() : nullptr;
    if (!comm) return;
    for (const auto& element : back) {
        try {
            // Each element has its own try, so a listener that throws does not keep the remaining
            // elements from being announced.
            comm->Context().Parameters().PutBack.Raise(element);
        } catch (...) {
            // What follows the project keeps its view; the value is back all the same.
        }
    }
}

void HartExchange::GiveBackConnection()
{
    if (!holdsConnection_) return;
    // Cleared before the release, so a further call from Abandon, Finish or the destructor cannot
    // release the same share twice.
    holdsConnection_ = false;
    if (std::shared_ptr<CommunicationManager> comm = comm_.lock()) comm->ReleaseConnection();
}

bool HartExchange::Start()
{
    std::shared_ptr<CommunicationManager> comm = comm_.lock();
    std::shared_ptr<platform::IDispatcher> dispatcher = comm ? comm->Dispatcher() : nullptr;
    if (!dispatcher) return false;
    // A failed acquire does not stop the start: Begin still waits for the connection and records
    // the failure there. The flag merely remembers whether there is a share to give back.
    holdsConnection_ = comm->AcquireConnection() == ceNone;
    // The weak reference lets a run whose owner dropped it before the post was handled vanish
    // without effect.
    dispatcher->Post([self = weak_from_this()] {
        if (auto exchange = self.lock()) exchange->Begin();
    });
    return true;
}

void HartExchange::Cancel()
{
    // Finish sets done_ before its posted completion runs, so a cancel arriving in between leaves
    // the outcome unchanged.
    if (done_ || abandoned_) return;
    outcome_.cancelled = true;
    // Nothing is ended here: Next sees the flag once the current answer or the awaited connection
    // has come in, and calls Finish.
    stop_ = true;
}

void HartExchange::Abandon()
{
    // The flag is set before anything else, since the pending callbacks and the loop in Next test
    // it to leave without touching the run further.
    abandoned_ = true;
    stop_ = true;
    finished_ = nullptr;
    progress_ = nullptr;
    GiveBackConnection();
    PutBackBuilt();
}

std::string HartExchange::CurrentName() const
{
    // The index is past the end once the last request has been stepped over, and a request may
    // come without an element; both give an empty name. A throwing GetName does the same, because
    // this is used while failures are being worded.
    if (index_ >= requests_.size() || !requests_[index_].element) return {};
    try {
        return requests_[index_].element->GetName();
    } catch (...) {
        return {};
    }
}

// The current request as a person knows it: the label of its element in the dictionary, for a group
// that of its first labelled member; the name only where the dictionary has no label.
std::string HartExchange::CurrentLabel() const
{
    const std::string name = CurrentName();
    const Dictionary& dictionary = context_.Dictionary();
    const auto label = [&dictionary](const std::string& key) {
        const platform::Variant text = dictionary.GetText("parameters", key, "label");
        const std::string* held = text.Get<std::string>();
        return held ? *held : std::string();
    };
    // A group is recognised by a name ending in '/'. Its own label wins, then the first non-empty
    // label among its members, then the plain name.
    if (std::string own = label(name); !own.empty()) return own;
    if (name.ends_with('/'))
        for (const auto& member : context_.Parameters().GetGroupMembers(name))
            if (std::string text = member ? label(member->GetName()) : std::string(); !text.empty())
                return text;
    return name;
}

void HartExchange::Begin()
{
    if (abandoned_ || done_) return;
    std::shared_ptr<CommunicationManager> comm = comm_.lock();
    if (!comm) return;
    // A run with no requests, or one cancelled before this posted step, finishes without asking
    // for a connection.
    if (requests_.empty() || stop_) {
        Finish();
        return;
    }
    comm->WhenConnected([self = weak_from_this()](bool connected) {
        std::shared_ptr<HartExchange> exchange = self.lock();
        if (!exchange || exchange->abandoned_ || exchange->done_) return;
        if (connected) {
            exchange->Next();
        } else {
            std::shared_ptr<CommunicationManager> comm = exchange->comm_.lock();
            const std::string why = comm && !comm->LastErrorText().empty()
                                        ? comm->LastErrorText()
                                        : "There is no connection to the device.";
            // Recorded for the current request alone: with five requests and no connection, the
            // outcome counts one failure and lists one element, and the other four are not tried.
            exchange->FailCurrent(ceNotConnected,
                                  "\"" + exchange->CurrentLabel() + "\" could not be exchanged: " + why, why);
            exchange->stop_ = true;  // no request can go out without a connection
            // Moves past the failed request; Next then finds stop_ set and finishes, even where
            // stopOnError is false.
            exchange->Advance();
        }
    });
}

bool HartExchange::Build(DTMContext& context, const ExchangeRequest& request, TransactionRequest& transaction)
{
    std::shared_ptr<IPrivateDataModel> model = context.DataModel();
    // False with an empty BuildError means there was nothing to build, which callers treat
    // differently from a build that threw.
    if (!model || !request.element) return false;
    try {
        return model->BuildTransactionRequest(context, transaction, request.write, request.element);
    } catch (const std::exception& e) {
        transaction.SetBuildError(ErrorText(e));
        return false;
    }
}

bool HartExchange::Build(DTMContext& context, const ExchangeRequest& request, TransactionRequest& transaction,
                         BuiltValues& built)
{
    // Before and After must enclose the build. The inner Build turns standard exceptions into
    // false, so After also runs when such a build fails.
    built.Before(context, request);
    const bool ok = Build(context, request, transaction);
    built.After();
    return ok;
}

std::vector<ExchangeFailure> HartExchange::Unbuilt(DTMContext& context,
                                                   const std::vector<ExchangeRequest>& requests)
{
    std::vector<ExchangeFailure> failures;
    for (const ExchangeRequest& request : requests) {
        BuiltValues built;
        TransactionRequest transaction;
        const bool ok = Build(context, request, transaction, built);
        // Put back before the next request is built, so each one is tested against the data set as
        // it was. A run differs: its built_ stays in place from one request to the next until the
        // end.
        built.PutBack();
        // A request without a command in this direction returns false with no error text and is
        // not reported. An error text arises after Build has checked the element, so the element
        // can be used below.
        if (ok || transaction.BuildError().empty()) continue;
        failures.push_back(
            {request.element->GetName(), "the request could not be built: " + transaction.BuildError()});
    }
    return failures;
}

// Builds and sends requests until one is on the wire or the run has ended.
void HartExchange::Next()
{
    // Progress and change notifications run inside this loop and may drop the owner's last
    // reference; this one keeps the members valid until the return.
    std::shared_ptr<HartExchange> keep = shared_from_this();
    // Without its communication manager the DTM (and with it the context) is gone.
    if (comm_.expired()) abandoned_ = true;
    while (!abandoned_) {
        // Checked on each turn, so a failure under stopOnError or a cancel from a progress
        // callback ends the run before another request is built.
        if (stop_ || index_ >= requests_.size()) {
            Finish();
            return;
        }
        const ExchangeRequest& request = requests_[index_];
        std::shared_ptr<IPrivateDataModel> model = context_.DataModel();
        if (!request.element || !model) {
            FailCurrent(ceRequestRefused, "There is no data model to build the request.", "no data model");
            Step();
            continue;
        }
        // Starts empty, so that no build error, command or response of the previous request is
        // taken for this one's.
        transaction_ = TransactionRequest{};
        const bool built = Build(context_, request, transaction_, built_);
        // This case must come before the one for a missing command below: both see built as false,
        // but here the request failed and has to be recorded.
        if (!built && !transaction_.BuildError().empty()) {
            FailCurrent(
                ceRequestRefused,
                "The request for \"" + CurrentLabel() + "\" could not be built: " + transaction_.BuildError(),
                "the request could not be built: " + transaction_.BuildError());
            Step();
            continue;
        }
        // The command number is a variant; the pointer is null when it holds no int16_t, which
        // counts as no command.
        const auto* command = transaction_.CommandNumber().Get<int16_t>();
        if (!built || !command) {
            Step();  // the element has no command in this direction: nothing to exchange
            continue;
        }
        wire_ = fdt::HartRequest{};
        wire_.commandNumber = *command;
        wire_.data = transaction_.RequestBytes();
        std::shared_ptr<CommunicationManager> comm = comm_.lock();
        // Retries answer a silent device, repeats answer the data model's wish to ask again. Both
        // budgets start anew with each request, and neither refills the other.
        retriesLeft_ = comm ? comm->RetryCount() : 0;
        repeats_ = 0;
        // True means the answer callback carries on from here. On false the failure is already
        // recorded, or the run is abandoned, and the loop moves on.
        if (SendCurrent()) return;
        Step();
    }
}

// Sends wire_ as it stands, which is why the first send, a retry and a repeat can share it. On
// false it has either recorded the failure or set abandoned_, so a caller just moves on and must
// not record it again.
bool HartExchange::SendCurrent()
{
    std::shared_ptr<CommunicationManager> comm = comm_.lock();
    if (!comm) {
        abandoned_ = true;
        return false;
    }
    CommunicationManager::TransactionResult failure;
    const bool sent = comm->SendTransaction(
        wire_,
        [self = weak_from_this()](const CommunicationManager::TransactionResult& result) {
            // The transaction can outlive the run; an answer to a run that is gone or abandoned is
            // dropped.
            std::shared_ptr<HartExchange> exchange = self.lock();
            if (!exchange || exchange->abandoned_) return;
            exchange->waiting_ = false;
            if (result.failure != ceNone)
                exchange->OnSendFailure(result.failure, result.text);
            else
                exchange->OnAnswer(result.response);
        },
        failure);
    if (sent) {
        waiting_ = true;
        return true;
    }
    FailCurrent(failure.failure,
                "Command " + std::to_string(wire_.commandNumber) + " for \"" + CurrentLabel() +
                    "\" could not be sent: " + failure.text,
                "could not be sent: " + failure.text);
    return false;
}

// A failure reported by the communication manager is not sent again here; the retries in OnAnswer
// apply to a reply that says the device stayed silent.
void HartExchange::OnSendFailure(CommErrorCode code, const std::string& text)
{
    FailCurrent(
        code,
        "Command " + std::to_string(wire_.commandNumber) + " for \"" + CurrentLabel() + "\" failed: " + text,
        text);
    Advance();
}

void HartExchange::OnAnswer(const std::string& response)
{
    // Keeps the run alive while failures are announced and the next request is built, either of
    // which may release the owner's reference.
    std::shared_ptr<HartExchange> keep = shared_from_this();
    // Worded only for a failure: the label is looked up in the dictionary.
    const auto what = [this] {
        return "command " + std::to_string(wire_.commandNumber) + " for \"" + CurrentLabel() + "\"";
    };
    const fdt::HartReply<fdt::HartResponse> reply = Xml::ParseTransactionResponse(response);
    if (!reply.parseError.empty()) {
        FailCurrent(ceBadResponse, "The answer to " + what() + " could not be read: " + reply.parseError,
                    "the answer could not be read: " + reply.parseError);
    } else if (reply.error) {
        const CommErrorCode code = CodeOf(reply.error->communicationError);
        // With a retry count of 3 a silent device is asked four times: the first send and three
        // more, as retriesLeft_ goes 3, 2, 1, 0. Only then is "no answer" recorded.
        if (code == ceNoAnswer && retriesLeft_ > 0 && !abandoned_) {
            --retriesLeft_;
            if (SendCurrent()) return;
            // The send itself failed and SendCurrent has recorded it, so the no-answer failure
            // below must not be added for the same request.
            Advance();
            return;
        }
        std::string text = "The device did not answer " + what() + ": " + reply.error->communicationError;
        if (code != ceNoAnswer)
            text = "The channel could not carry " + what() + ": " + reply.error->communicationError;
        std::string reason = code == ceNoAnswer ? "no answer" : "the channel could not carry it";
        reason += ": " + reply.error->communicationError;
        if (!reply.error->description.empty()) {
            text += " (" + reply.error->description + ")";
            reason += " (" + reply.error->description + ")";
        }
        FailCurrent(
            code, text, reason,
            code == ceNoAnswer ? ExchangeFailure::Cause::NoAnswer : ExchangeFailure::Cause::ChannelFailed);
    } else if (reply.value->commandNumber != wire_.commandNumber) {
        // Tested before the data is looked at, since the bytes of another command's answer would
        // be read into the wrong element.
        FailCurrent(ceBadResponse,
                    "The device answered command " + std::to_string(reply.value->commandNumber) +
                        " to a request of " + what() + ".",
                    "answered as command " + std::to_string(reply.value->commandNumber),
                    ExchangeFailure::Cause::ForeignAnswer);
    } else if (CarriesObxHeader(wire_.commandNumber) && (reply.value->responseCode & 0x7F) == 0 &&
               reply.value->data.size() < kObxHeaderLength) {
        // Applies when the masked response code is 0. An answer with an error code may be short
        // and goes to ReadResponse, where the code is reported instead of the length. Three data
        // bytes to command 128 with code 0 end here, with 3 as the detail.
        FailCurrent(ceBadResponse,
                    "The answer to " + what() + " holds " + std::to_string(reply.value->data.size()) +
                        " bytes, fewer than the 5 bytes of the object header.",
                    "answered short: " + std::to_string(reply.value->data.size()) + " data bytes",
                    ExchangeFailure::Cause::ShortAnswer, static_cast<int32_t>(reply.value->data.size()));
    } else {
        ReadResponse(*reply.value);
        // ReadResponse advances the run itself; falling through to Advance would skip a request.
        return;
    }
    Advance();
}

void HartExchange::ReadResponse(const fdt::HartResponse& response)
{
    const ExchangeRequest& request = requests_[index_];
    std::shared_ptr<IPrivateDataModel> model = context_.DataModel();
    std::shared_ptr<CommunicationManager> comm = comm_.lock();
    if (!model || !comm) {
        FailCurrent(ceRequestRefused, "There is no data model to read the answer.", "no data model");
        Advance();
        return;
    }
    // Counted as soon as an answer is read, even if its response code or content turns out to be
    // an error below.
    ++outcome_.answered;
    transaction_.SetResponseCode(response.responseCode);
    transaction_.SetDeviceStatus(response.deviceStatus);
    transaction_.SetResponseData(platform::Variant::Bytes(response.data));

    // An answer ends an earlier communication error; a group hands that on to its members when it
    // is announced.
    const bool hadCommError = CommError::Apply(*request.element, ceNone);

    // Opens the read that EndRead closes. The catch between them lets a standard exception from
    // the model pass on to EndRead, and with it the answer whether to repeat.
    comm->BeginRead();
    bool processed = false;
    std::string notProcessed;
    try {
        processed = model->ReadTransactionResponse(context_, transaction_, request.write, request.element);
    } catch (const std::exception& e) {
        notProcessed = "the answer could not be processed: " + ErrorText(e);
        if (outcome_.errorText.empty())
            outcome_.errorText =
                "The answer for \"" + CurrentLabel() + "\" could not be processed: " + ErrorText(e);
        comm->ReportError(outcome_.errorText);
    }
    const bool repeat = comm->EndRead();
    // Held back until the read is over, so those who hear of the group find the new values in
    // place.
    if (hadCommError && CurrentName().ends_with('/')) Announce(request.element);

    // kMaxRepeats bounds the repeats of one request, so a model that keeps asking cannot hold up
    // the run for ever. Once it is reached, the last answer is judged below like any other.
    if (repeat && !abandoned_ && repeats_ < CommunicationManager::kMaxRepeats) {
        ++repeats_;
        --outcome_.answered;  // counted once, when it stands
        // The request part stays, since the same wire_ goes out again; the old answer must not mix
        // with the next one.
        transaction_.ClearResponse();
        if (SendCurrent()) return;
        Advance();
        return;
    }
    // Bit 7 is left out of the comparison, while the texts and the stored code keep the full
    // value.
    const int code = response.responseCode & 0x7F;
    // Code 64 on a read of an element that may be missing is an accepted answer and leaves no
    // entry. On a write, or for an element that must exist, it is an error.
    const bool lacksOptional =
        code == kNotImplementedCode && !request.write && request.element->MayBeNotImplemented();
    // The branches run from the strongest reason to the weakest and exclude each other, so a
    // request gets at most one entry here: an error code hides a processing error, which in turn
    // hides a refused answer.
    if (code != 0 && !lacksOptional) {
        const std::string meaning = request.element->ResponseCodeMeaning();
        NoteDeviceError("The device answered command " + std::to_string(wire_.commandNumber) + " for \"" +
                            CurrentLabel() + "\" with " + ResponseCodeText(response.responseCode, meaning) +
                            ".",
                        request.write);
        NoteFailed(ResponseCodeReason(response.responseCode, meaning, repeats_),
                   code == kBusyCode ? ExchangeFailure::Cause::Busy : ExchangeFailure::Cause::ResponseCode,
                   response.responseCode);
    } else if (!notProcessed.empty()) {
        NoteFailed(notProcessed);
    } else if (!processed) {
        NoteFailed(RefusalReason(wire_.commandNumber, response), Refusal(wire_.commandNumber, response));
    } else if (request.write && ObxBusy(wire_.commandNumber, response.data)) {
        // The model accepted the answer and the response code is fine, yet the header says the
        // device has not carried out the write. Without this branch it would pass as done.
        NoteDeviceError("The device put off the write of \"" + CurrentLabel() + "\" (busy).", true);
        NoteFailed(RefusalReason(wire_.commandNumber, response), ExchangeFailure::Cause::Busy);
    }
    Advance();
}

// Leaves firstFailure alone, so a later communication failure can still replace this text in
// FailCurrent.
void HartExchange::NoteDeviceError(const std::string& text, bool write)
{
    ++outcome_.deviceErrors;
    if (write) ++outcome_.writeRefusals;
    if (outcome_.errorText.empty()) outcome_.errorText = text;
}

void HartExchange::NoteFailed(const std::string& reason, ExchangeFailure::Cause cause, int32_t code)
{
    // The command is given where the cause came from an exchange. For Other, such as a request
    // that could not be built, wire_ may still hold the previous command, so -1 is stored.
    const int32_t command = cause == ExchangeFailure::Cause::Other ? -1 : wire_.commandNumber;
    outcome_.failed.push_back(ExchangeFailure{CurrentName(), reason, cause, command, code});
}

// Records the failure but does not move on: the caller has to call Step or Advance, because the
// name, label and element are taken from index_.
void HartExchange::FailCurrent(CommErrorCode code, const std::string& text, const std::string& reason,
                               ExchangeFailure::Cause cause, int32_t detail)
{
    ++outcome_.failures;
    NoteFailed(reason, cause, detail);
    // The first communication failure sets the text even if a device error had filled it; later
    // failures change neither field.
    if (outcome_.firstFailure == ceNone) {
        outcome_.firstFailure = code;
        outcome_.errorText = text;
    }
    if (std::shared_ptr<CommunicationManager> comm = comm_.lock()) comm->ReportError(text);
    if (index_ < requests_.size() && requests_[index_].element) {
        const std::shared_ptr<IPrivateDataElement>& element = requests_[index_].element;
        // Marking the element must not break the run, so whatever is thrown here is dropped; the
        // failure is already in the outcome.
        try {
            if (CommError::Apply(*element, code)) Announce(element);
        } catch (...) {
        }
    }
    if (options_.stopOnError) stop_ = true;
}

void HartExchange::Announce(const std::shared_ptr<IPrivateDataElement>& element)
{
    try {
        context_.Parameters().NotifyChanged(element, {});
    } catch (const std::exception& e) {
        // The change processing failed; the exchange goes on with the next request.
        if (std::shared_ptr<CommunicationManager> comm = comm_.lock())
            comm->ReportError("The change of \"" + CurrentLabel() +
                              "\" could not be processed: " + ErrorText(e));
    }
}

// Also counts requests that had no command or could not be built. With three requests the progress
// is 33, 66 and 100, rounded down.
void HartExchange::Step()
{
    ++index_;
    if (options_.reportProgress && progress_ && !requests_.empty()) {
        const auto done = static_cast<int32_t>(std::min(index_, requests_.size()));
        progress_(done * 100 / static_cast<int32_t>(requests_.size()));
    }
}

// For the callbacks, which stand outside the loop of Next. Inside that loop Step is used alone, so
// a long row of unsendable requests does not recurse.
void HartExchange::Advance()
{
    if (abandoned_) return;
    Step();
    Next();
}

void HartExchange::Finish()
{
    if (done_) return;
    // Set before the connection is given back, so a call that comes back into Finish meanwhile
    // returns at once.
    done_ = true;
    GiveBackConnection();
    std::shared_ptr<CommunicationManager> comm = comm_.lock();
    std::shared_ptr<platform::IDispatcher> dispatcher = comm ? comm->Dispatcher() : nullptr;
    if (abandoned_ || !finished_ || !dispatcher) {
        PutBackBuilt();
        return;
    }
    // Holds the run strongly, unlike the other posts, so the completion arrives even if the owner
    // lets go after this point.
    dispatcher->Post([self = shared_from_this()] {
        // Abandon may have been called since the post, so the flag is tested again. Moving the
        // completion out and clearing the member also frees what it captured, which might include
        // the run itself.
        Finished finished = self->abandoned_ ? nullptr : std::move(self->finished_);
        self->finished_ = nullptr;
        // What the requests built is back before the completion hears the end: a box it shows, or the
        // next exchange it builds, sees the data set as it was.
        self->PutBackBuilt();
        if (finished) finished(self->outcome_);
    });
}

}  // namespace runtime
