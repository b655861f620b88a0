/*
 * Queues read and write requests and runs them against the device as exchanges that end later in a
 * callback. The usual order is Init, OpenConnection, AddRequest and ExecuteDataExchangeRequests,
 * with CloseConnection or Release at the end. The list holds at most one share of the connection,
 * noted in holdsConnection_, however many exchanges stand in runs_. Completions come back through
 * a weak reference to anchor_, and Finished then stores the results and tells the callback.
 */
#include "runtime/RequestList.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/Guid.h"
#include "platform/core/VbString.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"

namespace runtime {
namespace {

constexpr size_t kStemLength = 24;  // "XXXXXXXX-XXXX-XXXX-XXXX-"

}  // namespace

RequestList::RequestList(const std::shared_ptr<CommunicationManager>& communication)
    : comm_(communication), anchor_(std::make_shared<Anchor>())
{
    anchor_->list = this;
    // The cut starts at index 1, past the character in front of the first digit, and ends with the
    // fourth hyphen. IsOwnInvokeId upper-cases only the incoming id, so the stem itself has to be
    // upper case.
    const std::string guid = platform::Guid::NewRandom().ToString();
    idStem_ = guid.substr(1, kStemLength);
}

RequestList::~RequestList()
{
    // Cleared before the exchanges are abandoned, so a completion that still gets hold of the
    // anchor finds null and not a list being destroyed.
    anchor_->list = nullptr;
    for (Run& run : runs_) run.exchange->Abandon();
    if (holdsConnection_) {
        if (auto comm = comm_.lock()) comm->ReleaseConnection();
    }
}

std::shared_ptr<CommunicationManager> RequestList::Communication() const
{
    return comm_.lock();
}

void RequestList::Init(DTMContext& context)
{
    context_ = &context;
    released_ = false;
    requests_.clear();
    refused_.clear();
    rows_.clear();
    lastError_.clear();
    // A manager given to the constructor stays in use while it is alive; the context's is fetched
    // only when there is none.
    if (comm_.expired()) comm_ = ContextServices::Communication(context);
}

std::string RequestList::NewInvokeId()
{
    char counter[16];
    // The mask keeps 48 bits, which fill exactly 12 hexadecimal digits: the first id ends in
    // 000000000001, the 26th in 00000000001A.
    std::snprintf(counter, sizeof counter, "%012llX",
                  static_cast<unsigned long long>(++idsIssued_ & 0xFFFFFFFFFFFFull));
    return idStem_ + counter;
}

bool RequestList::IsOwnInvokeId(const std::string& invokeId) const
{
    if (invokeId.size() != kStemLength + 12 || idsIssued_ == 0) return false;
    if (platform::UCase(invokeId.substr(0, kStemLength)) != idStem_) return false;
    unsigned long long number = 0;
    for (char c : invokeId.substr(kStemLength)) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return false;
        number = number * 16 + static_cast<unsigned long long>(digit);
    }
    // Counting up from 1 makes a range test enough: after three ids, the endings 1 to 3 are the
    // list's own, 0 and 4 are not.
    return number >= 1 && number <= idsIssued_;
}

bool RequestList::IsBusy() const
{
    return std::any_of(runs_.begin(), runs_.end(), [](const Run& r) { return !r.exchange->IsDone(); });
}

int32_t RequestList::OpenConnection()
{
    if (!context_ || released_) return rleNotInitialized;
    std::shared_ptr<CommunicationManager> comm = Communication();
    if (!comm) {
        lastError_ = "There is no communication object.";
        return rleNotConnected;
    }
    if (holdsConnection_) {
        // One share serves all exchanges; a second one would be left over, because CloseConnection
        // releases just once.
        if (comm->IsConnected() || comm->State() == csConnecting) return rleNone;
        holdsConnection_ = false;  // that connection has ended meanwhile
    }
    if (comm->AcquireConnection() != ceNone) {
        lastError_ = comm->LastErrorText();
        return rleNotConnected;
    }
    holdsConnection_ = true;
    return rleNone;
}

void RequestList::CloseConnection()
{
    if (!holdsConnection_) return;
    holdsConnection_ = false;
    if (auto comm = Communication()) comm->ReleaseConnection();
}

void RequestList::ClearRequests()
{
    requests_.clear();
}

int32_t RequestList::AddRequest(const std::shared_ptr<IPrivateDataElement>& element, bool bWrite)
{
    if (!context_ || released_) return rleNotInitialized;
    if (!element) return rleNoElement;
    requests_.push_back(ExchangeRequest{element, bWrite});
    return rleNone;
}

int32_t RequestList::ExecuteDataExchangeRequests(const std::shared_ptr<IPrivateProcess>& callback,
                                                 bool bReportProgress, bool bStopOnError)
{
    if (!context_ || released_) return rleNotInitialized;
    if (!callback) return rleNoCallback;
    std::shared_ptr<CommunicationManager> comm = Communication();
    if (!comm || !(comm->IsConnected() || comm->State() == csConnecting)) {
        lastError_ = "The device is not connected.";
        return rleNotConnected;
    }
    std::shared_ptr<platform::IDispatcher> dispatcher = comm->Dispatcher();
    if (!dispatcher) return rleNoDispatcher;

    Prune();
    const std::string invokeId = NewInvokeId();
    // Held weakly, so these closures do not keep the callback alive; once it is gone, progress and
    // completion are dropped.
    std::weak_ptr<IPrivateProcess> target = callback;
    std::weak_ptr<Anchor> anchor = anchor_;
    auto progress = [dispatcher, target, invokeId](int32_t percent) {
        dispatcher->Post([target, invokeId, percent] {
            std::shared_ptr<IPrivateProcess> cb = target.lock();
            if (!cb) return;
            try {
                cb->OnProcessProgress(invokeId, percent, platform::Variant());
            } catch (...) {
            }
        });
    };
    auto finished = [anchor, target, invokeId](const ExchangeOutcome& outcome) {
        std::shared_ptr<Anchor> a = anchor.lock();
        if (a && a->list) a->list->Finished(invokeId, target, outcome);
    };
    ExchangeOptions options;
    options.reportProgress = bReportProgress;
    options.stopOnError = bStopOnError;
    for (const ExchangeRequest& request : requests_)
        context_->Parameters().Requested.Raise(callback.get(), request.element);
    std::shared_ptr<HartExchange> exchange =
        HartExchange::Create(*context_, comm, requests_, options, progress, finished);
    // Recording the run after Start is early enough because the exchange works only after this
    // call has returned. A failed start adds no run and keeps the previous LastInvokeId.
    if (!exchange->Start()) return rleNoDispatcher;
    runs_.push_back(Run{invokeId, exchange});
    lastInvokeId_ = invokeId;
    lastError_.clear();
    return rleNone;
}

void RequestList::Finished(const std::string& invokeId, const std::weak_ptr<IPrivateProcess>& callback,
                           const ExchangeOutcome& outcome)
{
    Prune();
    if (released_) return;
    // The results are stored before the callback runs so that it can read them. LastFailures may
    // have entries even when extra is 0, because refused answers are listed there too.
    if (!outcome.errorText.empty()) lastError_ = outcome.errorText;
    lastFailures_ = outcome.failed;
    std::shared_ptr<IPrivateProcess> target = callback.lock();
    if (!target) return;
    try {
        target->OnProcessFinished(invokeId, platform::Variant(static_cast<int32_t>(outcome.firstFailure)));
    } catch (...) {
        // A callback must not let errors out; nothing else depends on it here.
    }
}

void RequestList::Prune()
{
    std::erase_if(runs_, [](const Run& r) { return r.exchange->IsDone(); });
}

void RequestList::AbandonExchanges()
{
    for (Run& run : runs_) run.exchange->Abandon();
    runs_.clear();
}

RequestList::Stopped RequestList::StopExchanges()
{
    Stopped stopped;
    // This has to be read before AbandonExchanges empties runs_. Older runs are stopped as well
    // but not reported; if the last one was already pruned, the result is 0 ended and no failures.
    for (const Run& run : runs_)
        if (run.invokeId == lastInvokeId_) {
            stopped.ended = run.exchange->Ended();
            stopped.failed = run.exchange->SoFar().failed;
        }
    AbandonExchanges();
    return stopped;
}

void RequestList::Release()
{
    // Exchanges are abandoned before the connection share is given back. A later Init can bind the
    // list again.
    AbandonExchanges();
    CloseConnection();
    requests_.clear();
    released_ = true;
    context_ = nullptr;
}

}  // namespace runtime
