#pragma once
// A list of read and write requests that a page or the DTM object runs against the device. The
// exchange runs after ExecuteDataExchangeRequests has returned and ends in the callback's
// OnProcessFinished(invoke id, extra) with extra 0 when the device answered every request, else the
// CommErrorCode of the first failure (LastFailures also names the answers that were refused); the values read
// then stand in the elements. A list can run several exchanges; IsOwnInvokeId knows every one it started.
// After Release no completion of the list reaches anybody.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/IDispatcher.h"
#include "runtime/HartExchange.h"

namespace runtime {

class CommunicationManager;
class DTMContext;
class IPrivateDataElement;
class IPrivateProcess;

// Errors of the list's calls; 0 is success.
enum RequestListError : int32_t {
    rleNone = 0,
    rleNotInitialized = 1,  // Init was not called, or the list was released
    rleNotConnected = 2,    // no channel, or the connection could not be opened
    rleNoElement = 3,       // AddRequest without an element
    rleNoCallback = 4,      // ExecuteDataExchangeRequests without a callback
    rleNoDispatcher = 5,    // nothing to post the work to
};

class RequestList {
public:
    // The communication manager comes from the context (ContextServices) unless given here.
    explicit RequestList(const std::shared_ptr<CommunicationManager>& communication = nullptr);
    ~RequestList();
    RequestList(const RequestList&) = delete;
    RequestList& operator=(const RequestList&) = delete;

    // Binds the list to a context and empties it. Exchanges already running go on.
    void Init(DTMContext& context);

    // Takes a share of the connection, connecting when needed; the exchange waits for the connect.
    int32_t OpenConnection();
    int32_t OpenConnection(int32_t& error) { return error = OpenConnection(); }
    // Gives the share back; a connection opened for the lists alone is then closed.
    void CloseConnection();

    void ClearRequests();
    int32_t AddRequest(const std::shared_ptr<IPrivateDataElement>& element, bool bWrite);
    int32_t AddRequest(const std::shared_ptr<IPrivateDataElement>& element, bool bWrite, int32_t& error)
    {
        return error = AddRequest(element, bWrite);
    }
    size_t RequestCount() const { return requests_.size(); }
    const std::vector<ExchangeRequest>& Requests() const { return requests_; }
    // An element the caller did not queue because its value fails its check, with the reason; kept
    // until the next Init so that the caller can tell it with the exchange's failures.
    void AddRefused(ExchangeFailure refused) { refused_.push_back(std::move(refused)); }
    const std::vector<ExchangeFailure>& Refused() const { return refused_; }
    // A row of the caller's page that a queued request carries, by the label the page shows: a message
    // names these rather than every value of the object the request writes. Kept until the next Init.
    struct Row {
        std::string element;  // the name of the queued element
        std::string label;
        bool shown = true;  // false: the page hides the row now
    };
    void AddRow(Row row) { rows_.push_back(std::move(row)); }
    const std::vector<Row>& Rows() const { return rows_; }

    // Starts an exchange of the requests queued now (they stay queued for the next run).
    // bReportProgress: OnProcessProgress after every request. bStopOnError: the exchange ends at the
    // first communication failure; otherwise every request is tried. 0 when started.
    int32_t ExecuteDataExchangeRequests(const std::shared_ptr<IPrivateProcess>& callback,
                                        bool bReportProgress, bool bStopOnError);
    int32_t ExecuteDataExchangeRequests(const std::shared_ptr<IPrivateProcess>& callback,
                                        bool bReportProgress, bool bStopOnError, int32_t& error)
    {
        return error = ExecuteDataExchangeRequests(callback, bReportProgress, bStopOnError);
    }

    // True for the invoke id of any exchange this list started (letter case ignored).
    bool IsOwnInvokeId(const std::string& invokeId) const;
    const std::string& LastInvokeId() const { return lastInvokeId_; }
    bool IsBusy() const;
    // Stops the running exchanges without completions: an answer still to come changes nothing.
    void AbandonExchanges();
    // The same, saying how far the last exchange had come: the requests it ended, in the order queued,
    // and what of them did not get through.
    struct Stopped {
        size_t ended = 0;
        std::vector<ExchangeFailure> failed;
    };
    Stopped StopExchanges();

    // Stops the running exchanges without completions, gives the connection back and unbinds.
    void Release();
    bool IsReleased() const { return released_; }

    // Why the last exchange or call failed; empty when it did not.
    const std::string& LastErrorText() const { return lastError_; }
    // The elements the last finished exchange did not get through: communication failures and
    // answers that were refused, error-coded, short or still busy.
    const std::vector<ExchangeFailure>& LastFailures() const { return lastFailures_; }

private:
    struct Run {
        std::string invokeId;
        std::shared_ptr<HartExchange> exchange;
    };
    // What the completions reach; it goes with the list, so completions of a dead list are dropped.
    struct Anchor {
        RequestList* list = nullptr;
    };

    std::shared_ptr<CommunicationManager> Communication() const;
    std::string NewInvokeId();
    void Finished(const std::string& invokeId, const std::weak_ptr<IPrivateProcess>& callback,
                  const ExchangeOutcome& outcome);
    void Prune();

    std::weak_ptr<CommunicationManager> comm_;
    DTMContext* context_ = nullptr;
    bool released_ = false;
    bool holdsConnection_ = false;
    std::vector<ExchangeRequest> requests_;
    std::vector<Run> runs_;
    // Invoke ids are GUID texts that share the list's own first 24 characters and count up in the
    // last 12, so the list knows all of its exchanges without keeping them.
    std::string idStem_;
    uint64_t idsIssued_ = 0;
    std::string lastInvokeId_;
    std::string lastError_;
    std::vector<ExchangeFailure> lastFailures_;
    std::vector<ExchangeFailure> refused_;
    std::vector<Row> rows_;
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace runtime
