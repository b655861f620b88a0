/*
 * Runs one exchange for a single group element as a straight sequence: open the connection, queue
 * the element, start the list, then tell the completions which invoke id to expect. A failure at
 * one of the first three steps ends in the same branch, which shows the message, traces and
 * returns false.
 */
#include "tolvane/methods/MethodRequest.h"

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodRuntime.h"

namespace tolvane {

bool StartMethodRequest(runtime::DTMContext& context, runtime::RequestList& list,
                        const std::shared_ptr<MethodCompletions>& completions, const std::string& pageName,
                        const MethodRequest& request)
{
    const std::string label = pageName + request.label;
    bool queued = false;
    if (list.OpenConnection() == 0) {
        if (request.clear) list.ClearRequests();
        const auto element = context.Parameters().Find(request.group);
        // A null element stops the expression before AddRequest is called. A return of 0 means the
        // list took the element.
        queued = element && list.AddRequest(element, request.write) == 0;
        WriteTrace(label, "OpenConnection succeeded", &context);
    }
    // Nothing queued is nothing to start: it must not pass for a finished exchange.
    if (!queued ||
        list.ExecuteDataExchangeRequests(completions, request.reportProgress, request.stopOnError) != 0) {
        MethodRuntime::ShowMessage(context, "error_during_connection");
        WriteTrace(label, "ExecuteDataExchangeRequests failed", &context);
        return false;
    }
    WriteTrace(label, "ExecuteDataExchangeRequests succeeded", &context);
    // The id belongs to the exchange just started, so it is read after the start; a failed start
    // leaves nothing expected.
    completions->Expect(list.LastInvokeId());
    return true;
}

}  // namespace tolvane
