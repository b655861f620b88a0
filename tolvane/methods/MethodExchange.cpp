/*
 * Takes one request list through its life: Init creates it, Run checks, fills and starts it, Close
 * empties it but keeps it for a later Run, and Release gives it up. Run passes the completions
 * object to the list as its callback and registers the invoke id there, so the answer comes back
 * through the completions' queue. Refused and ShowRefusal then judge that answer by its code and
 * by the failures the list holds.
 */
#include "tolvane/methods/MethodExchange.h"

#include "platform/core/VbConv.h"
#include "runtime/CommError.h"
#include "runtime/DTMContext.h"
#include "runtime/HartExchange.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodRuntime.h"

namespace tolvane {

// Defined here because the header only declares RequestList, and a unique_ptr cannot destroy an
// incomplete type.
MethodExchange::MethodExchange() = default;

MethodExchange::~MethodExchange()
{
    try {
        Release();
    } catch (...) {
        // A runtime that is going away has nothing left to release.
    }
}

void MethodExchange::Init(runtime::DTMContext& context)
{
    // A repeated Init releases the earlier list first; replacing the pointer alone would skip that
    // list's own Release.
    Release();
    list_ = std::make_unique<runtime::RequestList>();
    list_->Init(context);
}

void MethodExchange::Release()
{
    if (list_) list_->Release();
    list_.reset();
}

bool MethodExchange::Run(runtime::DTMContext& context, const std::vector<ExchangeRequest>& requests,
                         ExchangeOptions options, const std::string& traceLabel,
                         const std::shared_ptr<MethodCompletions>& completions)
{
    if (!list_) return false;
    // Every request is built before the first goes out: one that cannot be sent stops them all.
    if (!AllBuild(context, requests)) {
        WriteTrace(traceLabel, "A request could not be built; nothing was sent", &context);
        return false;
    }
    if (list_->OpenConnection() == 0) {
        list_->ClearRequests();
        for (const ExchangeRequest& request : requests)
            list_->AddRequest(context.Parameters().Item(request.group), request.write);
        WriteTrace(traceLabel, "OpenConnection succeeded", &context);
    }
    if (list_->ExecuteDataExchangeRequests(completions, options.first, options.second) != 0) {
        MethodRuntime::ShowMessage(context, "error_during_connection");
        WriteTrace(traceLabel, "ExecuteDataExchangeRequests failed", &context);
        return false;
    }
    WriteTrace(traceLabel, "ExecuteDataExchangeRequests succeeded", &context);
    // The id is known only after the start. Without this line the completion would be ignored and
    // the page's handler would not run.
    completions->Expect(list_->LastInvokeId());
    return true;
}

void MethodExchange::Close()
{
    if (!list_) return;
    list_->ClearRequests();
    list_->CloseConnection();
}

bool MethodExchange::Refused(const platform::Variant& extra) const
{
    // An extra of 0 is not enough: with one recorded failure, or with the list already released,
    // the exchange still counts as refused.
    return platform::CLng(extra) != 0 || !list_ || !list_->LastFailures().empty();
}

void MethodExchange::ShowRefusal(runtime::DTMContext& context, const platform::Variant& extra) const
{
    std::vector<runtime::ExchangeFailure> unbuilt;
    if (list_ && platform::CLng(extra) == runtime::ceRequestRefused)
        for (const runtime::ExchangeFailure& failure : list_->LastFailures())
            if (failure.cause == runtime::ExchangeFailure::Cause::Other && failure.command < 0)
                unbuilt.push_back(failure);
    if (unbuilt.empty()) return MethodRuntime::ShowMessage(context, "error_during_communication");
    ShowUnbuilt(context, unbuilt);
}

bool MethodExchange::AllBuild(runtime::DTMContext& context, const std::vector<ExchangeRequest>& requests)
{
    // The page's request names a group key, while the runtime's type of the same name takes the
    // object, so each key is resolved first. No request list is involved, so the check also works
    // before Init.
    std::vector<runtime::ExchangeRequest> built;
    for (const ExchangeRequest& request : requests)
        built.push_back({context.Parameters().Item(request.group), request.write});
    const std::vector<runtime::ExchangeFailure> unbuilt = runtime::HartExchange::Unbuilt(context, built);
    if (!unbuilt.empty()) ShowUnbuilt(context, unbuilt);
    return unbuilt.empty();
}

void MethodExchange::ShowUnbuilt(runtime::DTMContext& context,
                                 const std::vector<runtime::ExchangeFailure>& unbuilt)
{
    std::string reasons;
    // The break goes in front of each reason but the first: two reasons give two lines, with no
    // empty line at either end.
    for (const runtime::ExchangeFailure& refusal : DownloadCheck::Refusals(context, unbuilt))
        reasons += (reasons.empty() ? "" : "\n") + refusal.reason;
    context.MessageBox(
        LanguageHelpers::GetLangText(context, "method_request_not_built", platform::Variant(reasons)),
        platform::vbExclamation);
}

bool MethodExchange::Owns(const std::string& invokeId) const
{
    return list_ && list_->IsOwnInvokeId(invokeId);
}

}  // namespace tolvane
