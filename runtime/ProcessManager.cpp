/*
 * Plans, starts, tracks and cancels the exchanges that carry data set elements to and from the
 * device. A transfer is first planned from the elements, the session's user level and the group
 * rules, then, for a download, checked as a whole before anything is sent. Transfers and single
 * commands both go through Launch, which needs a connected CommunicationManager and enters each
 * started exchange in processes_. The exchange reports back through Finished, which stores the
 * results, tells the callback and only then removes the entry. State and CancelProcess work on
 * that same list.
 */
#include "runtime/ProcessManager.h"

#include <algorithm>
#include <set>

#include "platform/core/VbString.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "runtime/UserInfo.h"

namespace runtime {
namespace {

// "G/member" belongs to the group "G/"; plain names and groups belong to none.
std::string GroupOf(const std::string& name)
{
    // A group's own name yields no group, so a group never drops out of a plan on account of
    // itself. For a member the last slash counts: "A/B/c" gives "A/B/".
    if (name.ends_with('/')) return {};
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Sets the session's user level for one scope and gives the old one back when it ends.
class UserLevelGuard {
public:
    // The old level is read before the new one is set; the destructor writes it back even when the
    // scope is left by an exception.
    UserLevelGuard(UserInfo& info, int32_t level) : info_(info), saved_(info.UserLevel())
    {
        info_.SetUserLevel(level);
    }
    ~UserLevelGuard() { info_.SetUserLevel(saved_); }
    // A copy would write the saved level back a second time, possibly over one set in the
    // meantime.
    UserLevelGuard(const UserLevelGuard&) = delete;
    UserLevelGuard& operator=(const UserLevelGuard&) = delete;

private:
    UserInfo& info_;
    int32_t saved_;
};

// An element that cannot say whether it takes part does not.
bool TakesPart(const IPrivateDataElement& element, bool bDownload, DTMContext& context)
{
    try {
        return bDownload ? element.IsDownloadParam(&context) : element.IsUploadParam(&context);
    } catch (...) {
        return false;
    }
}

// Whether the element would be downloaded by a user of the level `level`.
bool DownloadsAtLevel(const IPrivateDataElement& element, int32_t level, DTMContext& context)
{
    // The guard needs a name: an unnamed temporary would end with this statement, and the question
    // below would be asked at the old level.
    const UserLevelGuard raised(context.UserInfo(), level);
    return TakesPart(element, true, context);
}

}  // namespace

// Ownership by shared_ptr is required, since Launch takes weak_from_this. Without it that pointer
// would be empty and no outcome would reach Finished.
std::shared_ptr<ProcessManager> ProcessManager::Create(
    DTMContext& context, const std::shared_ptr<CommunicationManager>& communication)
{
    return std::shared_ptr<ProcessManager>(new ProcessManager(context, communication));
}

ProcessManager::ProcessManager(DTMContext& context,
                               const std::shared_ptr<CommunicationManager>& communication)
    : context_(context), comm_(communication)
{
}

ProcessManager::~ProcessManager()
{
    // Exchanges are shared objects and may outlive the manager, so each is told to give up before
    // the list goes.
    for (Process& p : processes_) p.exchange->Abandon();
}

int32_t ProcessManager::State() const
{
    // The kinds are combined as bits, so a command running beside an upload shows both. An entry
    // counts until Finished erases it, even if its exchange is done.
    int32_t state = psIdle;
    for (const Process& p : processes_) state |= p.kind;
    return state;
}

// Finds a process still running, ignoring the case of the id. With equal ids the earliest started
// one wins. The pointer leads into processes_ and is valid only until that list changes.
ProcessManager::Process* ProcessManager::Find(const std::string& invokeId)
{
    const std::string wanted = platform::UCase(invokeId);
    for (Process& p : processes_) {
        if (!p.exchange->IsDone() && platform::UCase(p.invokeId) == wanted) return &p;
    }
    return nullptr;
}

std::vector<ExchangeRequest> ProcessManager::TransferRequests(bool bDownload) const
{
    return PlanTransfer(bDownload).requests;
}

// Works in two passes, because a member may stand before its group in the collection: the first
// settles each element and notes the decided groups, the second drops their members and sorts the
// rest into requests and withheld.
TransferPlan ProcessManager::PlanTransfer(bool bDownload) const
{
    TransferPlan plan;
    const int32_t level = context_.UserInfo().UserLevel();
    const auto above = [this, level](const IPrivateDataElement& e) {
        // With no requiredLevel_ set nothing is above the session's level, and so nothing is left
        // out.
        return requiredLevel_ && requiredLevel_(e) > level;
    };
    const ParameterCollection& parameters = context_.Parameters();
    std::vector<std::shared_ptr<IPrivateDataElement>> chosen;
    std::set<std::string> groups;  // transferred whole, or left out whole
    for (const auto& element : parameters.Elements()) {
        const std::string name = element->GetName();
        bool taken = false;
        bool leftOut = false;
        // Only a group being downloaded gets its members tested; otherwise the list is empty and
        // any_of gives false. Example: at level 1, "G/" with a member needing level 2 is left out
        // whole.
        if (TakesPart(*element, bDownload, context_)) {
            const auto members = name.ends_with('/') && bDownload
                                     ? parameters.GetGroupMembers(name)
                                     : std::vector<ParameterCollection::ElementPtr>{};
            leftOut = std::any_of(members.begin(), members.end(),
                                  [&above](const auto& member) { return above(*member); });
            taken = !leftOut;
        } else {
            // The order of the tests matters: above() is true only if requiredLevel_ is set, so
            // the call after it is never made on an empty function. An element counts as left out
            // only if the higher level would really make it part of the download.
            leftOut = bDownload && above(*element) &&
                      DownloadsAtLevel(*element, requiredLevel_(*element), context_);
        }
        if (taken) chosen.push_back(element);
        if (leftOut) plan.leftOut.push_back(element);
        // A group left out is noted too, or its permitted members would be written singly. A group
        // that takes no part is not noted, and its members stand for themselves.
        if (name.ends_with('/') && (taken || leftOut)) groups.insert(name);
    }
    for (const auto& element : chosen) {
        // A member travels with its group when the group is transferred as a whole.
        const std::string group = GroupOf(element->GetName());
        if (!group.empty() && groups.count(group)) continue;
        // Asked after the group rule, so a withheld group keeps its members back as well.
        if (bDownload && withheld_ && withheld_(context_, *element))
            plan.withheld.push_back(element);
        else
            plan.requests.push_back(ExchangeRequest{element, bDownload});
    }
    return plan;
}

std::vector<ExchangeFailure> ProcessManager::CheckTransfer(const TransferPlan& plan) const
{
    return HartExchange::Unbuilt(context_, plan.requests);
}

bool ProcessManager::StartTransfer(const std::string& invokeId, const std::string& /*parameterPath*/,
                                   bool bDownload, int32_t /*flags*/, bool bReportProgress, bool bStopOnError,
                                   const std::shared_ptr<IPrivateProcess>& callback, int32_t& error)
{
    // Only transfers exclude each other; a running command does not block one.
    if (State() & (psUpload | psDownload)) {
        error = peBusy;
        lastError_ = "A transfer is running already.";
        return false;
    }
    TransferPlan plan = PlanTransfer(bDownload);
    // An upload with an empty plan goes on to Launch; only a download is refused here.
    if (bDownload && plan.requests.empty()) {
        error = peNothingToWrite;
        lastError_ = "Nothing may be written at the user level of the session.";
        // Failures of an earlier process would otherwise pass for those of this refusal.
        lastFailures_.clear();
        return false;
    }
    if (bDownload) {
        // All requests are tried before the first is sent, so one that cannot be built does not
        // leave the device partly written.
        lastFailures_ = CheckTransfer(plan);
        if (!lastFailures_.empty()) {
            error = peCheckFailed;
            lastError_ = "Requests of the download cannot be built; nothing was written.";
            return false;
        }
    }
    ExchangeOptions options;
    options.reportProgress = bReportProgress;
    options.stopOnError = bStopOnError;
    return Launch(invokeId, bDownload ? psDownload : psUpload, std::move(plan.requests), options, callback,
                  error);
}

bool ProcessManager::ExecuteCommand(const std::string& invokeId, const std::string& elementName,
                                    const std::shared_ptr<IPrivateProcess>& callback)
{
    int32_t error = peNone;
    return ExecuteCommand(invokeId, elementName, callback, error);
}

bool ProcessManager::ExecuteCommand(const std::string& invokeId, const std::string& elementName,
                                    const std::shared_ptr<IPrivateProcess>& callback, int32_t& error)
{
    std::shared_ptr<IPrivateDataElement> element = context_.Parameters().Find(elementName);
    if (!element) {
        error = peNoElement;
        lastError_ = "There is no element \"" + elementName + "\" to run as a command.";
        return false;
    }
    bool command = false;
    try {
        // An exception leaves the flag false, so an element that cannot answer is refused as a
        // command.
        command = element->IsDeviceCommand(&context_);
    } catch (...) {
    }
    if (!command) {
        error = peNotACommand;
        lastError_ = "\"" + elementName + "\" is no device command that may be run now.";
        return false;
    }
    ExchangeOptions options;
    options.stopOnError = true;
    // A command is a single request in the download direction.
    return Launch(invokeId, psCommand, {ExchangeRequest{element, true}}, options, callback, error);
}

bool ProcessManager::Launch(const std::string& invokeId, int32_t kind, std::vector<ExchangeRequest> requests,
                            ExchangeOptions options, const std::shared_ptr<IPrivateProcess>& callback,
                            int32_t& error)
{
    error = peNone;
    if (!callback) {
        error = peNoCallback;
        return false;
    }
    std::shared_ptr<CommunicationManager> comm = comm_.lock();
    if (!comm || !comm->IsConnected()) {
        error = peNotConnected;
        lastError_ = "The device is not connected.";
        return false;
    }
    std::shared_ptr<platform::IDispatcher> dispatcher = comm->Dispatcher();
    if (!dispatcher) {
        error = peNoDispatcher;
        return false;
    }
    // Weak pointers, since the manager holds the exchange and the exchange holds these callbacks:
    // a strong one would close a cycle. The caller must keep the callback object alive to hear of
    // progress and completion.
    std::weak_ptr<ProcessManager> self = weak_from_this();
    std::weak_ptr<IPrivateProcess> target = callback;
    auto progress = [dispatcher, target, invokeId](int32_t percent) {
        // Progress is posted to the dispatcher, so the exchange does not wait for the receiver.
        // All values are captured by copy, as the post may run after Launch has returned.
        dispatcher->Post([target, invokeId, percent] {
            std::shared_ptr<IPrivateProcess> cb = target.lock();
            if (!cb) return;
            try {
                cb->OnProcessProgress(invokeId, percent, platform::Variant());
            } catch (...) {
            }
        });
    };
    auto finished = [self, target, invokeId, kind](const ExchangeOutcome& outcome) {
        if (auto manager = self.lock()) manager->Finished(invokeId, kind, target, outcome);
    };
    std::shared_ptr<HartExchange> exchange =
        HartExchange::Create(context_, comm, std::move(requests), options, progress, finished);
    if (!exchange->Start()) {
        error = peNoDispatcher;
        return false;
    }
    // Only an exchange that has started is listed, so a failed start leaves State as it was.
    processes_.push_back(Process{invokeId, kind, exchange});
    lastError_.clear();
    return true;
}

void ProcessManager::Finished(const std::string& invokeId, int32_t kind,
                              const std::weak_ptr<IPrivateProcess>& callback, const ExchangeOutcome& outcome)
{
    const bool success = outcome.failed.empty() && outcome.failures == 0 && !outcome.cancelled;
    // The results are stored before the callback is called, so it can already read them.
    lastFailures_ = outcome.failed;
    // Every failure not of the channel's own (failures) is that of an answered request, one each.
    lastConfirmed_ = outcome.answered - static_cast<int32_t>(outcome.failed.size()) + outcome.failures;
    lastCancelledUnsent_ =
        outcome.cancelled && outcome.answered == 0 && outcome.failures == 0 && outcome.failed.empty();
    if (outcome.cancelled)
        lastError_ = "The process was cancelled.";
    else if (!outcome.errorText.empty())
        lastError_ = outcome.errorText;

    // The completion sees the process still running (State), as the callers rely on.
    if (std::shared_ptr<IPrivateProcess> target = callback.lock()) {
        try {
            target->OnProcessFinished(invokeId, platform::Variant(success));
        } catch (...) {
        }
    }
    // Searched only now, because the callback may have started another process and moved the
    // list's entries. IsDone keeps a new process with the same id and kind from being removed
    // instead.
    auto done = std::find_if(processes_.begin(), processes_.end(), [&](const Process& p) {
        return p.exchange->IsDone() && p.invokeId == invokeId && p.kind == kind;
    });
    if (done != processes_.end()) processes_.erase(done);
}

bool ProcessManager::CancelProcess(const std::string& invokeId, int32_t& error)
{
    Process* process = Find(invokeId);
    if (!process) {
        error = peUnknownProcess;
        return false;
    }
    error = peNone;
    // The entry stays listed after this; Finished removes it once the exchange reports its
    // outcome.
    process->exchange->Cancel();
    return true;
}

bool ProcessManager::CancelProcess(const std::string& invokeId)
{
    int32_t error = peNone;
    return CancelProcess(invokeId, error);
}

bool ProcessManager::CancelAction(const std::string& invokeId)
{
    return CancelProcess(invokeId);
}

}  // namespace runtime
