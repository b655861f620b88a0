#pragma once
// The runtime's process runner: whole-data-set transfers (upload, download) and device commands of
// single elements. Each runs as one exchange after the starting call has returned and ends in the
// callback's OnProcessFinished(invoke id, extra), extra being the Boolean success. While the
// completion runs, State still shows the process; it is cleared when the callback returns.
#include <cstdint>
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
};

class ProcessManager : public std::enable_shared_from_this<ProcessManager> {
public:
    static std::shared_ptr<ProcessManager> Create(DTMContext& context,
                                                  const std::shared_ptr<CommunicationManager>& communication);
    ~ProcessManager();
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

    int32_t State() const;

    // Reads (upload) or writes (download) every element the data set selects for it, a device
    // object or HART command once as its group. `parameterPath` and `flags` are accepted for the
    // frame's sake; the whole data set is transferred. bReportProgress and bStopOnError as for
    // RequestList. Success: every element went through (see ExchangeOutcome::failed).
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

    const std::string& LastErrorText() const { return lastError_; }
    // The elements the last finished process did not get through, in the order they were tried.
    const std::vector<ExchangeFailure>& LastFailures() const { return lastFailures_; }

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
};

}  // namespace runtime
