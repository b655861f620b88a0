#pragma once
// The runtime's process runner: whole-data-set transfers (upload, download) and device commands of
// single elements. Each runs as one exchange after the starting call has returned and ends in the
// callback's OnProcessFinished(invoke id, extra), extra being the Boolean success. While the
// completion runs, State still shows the process; it is cleared when the callback returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/IDispatcher.h"
#include "runtime/HartExchange.h"

namespace runtime {

class CommunicationManager;
class DTMContext;
class IPrivateProcess;

// Bits of ProcessManager::State.
enum ProcessStateBits : int32_t {
    psIdle = 0,
    psUpload = 1,
    psDownload = 2,
    psCommand = 4,
};

// Errors of the starting calls; 0 is success.
enum ProcessError : int32_t {
    peNone = 0,
    peBusy = 1,          // a transfer is running already
    peNotConnected = 2,  // the device is not connected
    peNoElement = 3,     // ExecuteCommand: no element of that name
    peNoCallback = 4,
    peNoDispatcher = 5,
    peUnknownProcess = 6,  // CancelProcess: no running process of that invoke id
    peNotACommand = 7,     // ExecuteCommand: the element is no device command (for this user)
    peNothingToWrite = 8,  // a download that may write nothing at the session's user level
    peCheckFailed = 9,     // a download with a request that cannot be built (LastFailures)
};

// What a transfer would run now: its requests in order, and for a download the elements it leaves
// out because the session's user level is below the level they ask for (a group also for a member's
// level: a device object is written whole or not at all), and the requests it leaves out because the
// data set withholds them.
struct TransferPlan {
    std::vector<ExchangeRequest> requests;
    std::vector<std::shared_ptr<IPrivateDataElement>> leftOut;
    std::vector<std::shared_ptr<IPrivateDataElement>> withheld;
};

class ProcessManager : public std::enable_shared_from_this<ProcessManager> {
public:
    static std::shared_ptr<ProcessManager> Create(DTMContext& context,
                                                  const std::shared_ptr<CommunicationManager>& communication);
    ~ProcessManager();
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

    int32_t State() const;

    // The lowest user level that may download an element, as the data set knows it; without one no
    // element asks for a level (the elements' own IsDownloadParam still does).
    using RequiredLevel = std::function<int32_t(const IPrivateDataElement&)>;
    void SetRequiredLevel(RequiredLevel levelOf) { requiredLevel_ = std::move(levelOf); }
    // Whether a download leaves out the request of an element, as the data set decides it (a value it
    // does not hold stays the device's); without a test every request goes out.
    using Withheld = std::function<bool(DTMContext&, const IPrivateDataElement&)>;
    void SetWithheld(Withheld withheld) { withheld_ = std::move(withheld); }

    // Reads (upload) or writes (download) every element the data set selects for it, a device
    // object or HART command once as its group. `parameterPath` and `flags` are accepted for the
    // frame's sake; the whole data set is transferred. bReportProgress and bStopOnError as for
    // RequestList. Success: every element went through (see ExchangeOutcome::failed). A download
    // starts only when it has something to write and every one of its requests builds (CheckTransfer);
    // otherwise nothing is sent.
    bool StartTransfer(const std::string& invokeId, const std::string& parameterPath, bool bDownload,
                       int32_t flags, bool bReportProgress, bool bStopOnError,
                       const std::shared_ptr<IPrivateProcess>& callback, int32_t& error);
    // Runs the device command of the named element (a write transaction); only for an element that
    // says it is a device command for the current user (IsDeviceCommand). Success: the device answered
    // without an error response code.
    bool ExecuteCommand(const std::string& invokeId, const std::string& elementName,
                        const std::shared_ptr<IPrivateProcess>& callback);
    bool ExecuteCommand(const std::string& invokeId, const std::string& elementName,
                        const std::shared_ptr<IPrivateProcess>& callback, int32_t& error);
    // Stops a running process after the transaction on the wire; it ends in OnProcessFinished with
    // False. Invoke ids compare without letter case.
    bool CancelProcess(const std::string& invokeId, int32_t& error);
    bool CancelProcess(const std::string& invokeId);
    // The frame's CancelAction of a transfer.
    bool CancelAction(const std::string& invokeId);

    // The requests a transfer would run now, in order (for tests and tools).
    std::vector<ExchangeRequest> TransferRequests(bool bDownload) const;
    TransferPlan PlanTransfer(bool bDownload) const;
    // Has the data model build every request of the plan, nothing sent: the elements whose request
    // cannot be built, with why. Empty when all build.
    std::vector<ExchangeFailure> CheckTransfer(const TransferPlan& plan) const;

    const std::string& LastErrorText() const { return lastError_; }
    // The elements the last finished process did not get through, in the order they were tried.
    const std::vector<ExchangeFailure>& LastFailures() const { return lastFailures_; }
    // How many requests of the last finished process went through.
    int32_t LastConfirmed() const { return lastConfirmed_; }
    // The last finished process was cancelled before its first request went out.
    bool LastCancelledUnsent() const { return lastCancelledUnsent_; }

private:
    struct Process {
        std::string invokeId;
        int32_t kind = psIdle;
        std::shared_ptr<HartExchange> exchange;
    };

    ProcessManager(DTMContext& context, const std::shared_ptr<CommunicationManager>& communication);

    bool Launch(const std::string& invokeId, int32_t kind, std::vector<ExchangeRequest> requests,
                ExchangeOptions options, const std::shared_ptr<IPrivateProcess>& callback, int32_t& error);
    void Finished(const std::string& invokeId, int32_t kind, const std::weak_ptr<IPrivateProcess>& callback,
                  const ExchangeOutcome& outcome);
    Process* Find(const std::string& invokeId);

    DTMContext& context_;
    std::weak_ptr<CommunicationManager> comm_;
    std::vector<Process> processes_;
    std::string lastError_;
    std::vector<ExchangeFailure> lastFailures_;
    int32_t lastConfirmed_ = 0;
    bool lastCancelledUnsent_ = false;
    RequiredLevel requiredLevel_;
    Withheld withheld_;
};

}  // namespace runtime
