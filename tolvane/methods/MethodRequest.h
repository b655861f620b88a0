#pragma once
// One request procedure of a method page: opens the connection of the procedure's list, queues the
// group element for reading or writing and starts the exchange, with the page's completions as
// callback. Traces carry the page's name and the procedure's label.
#include <memory>
#include <string>

namespace runtime {
class DTMContext;
class RequestList;
}  // namespace runtime

namespace tolvane {

class MethodCompletions;

struct MethodRequest {
    std::string label;  // "-cmdRead_EF"
    std::string group;  // element queued, ending in "/"
    bool write = false;
    bool clear = true;  // the list is cleared before the element is queued
    bool reportProgress = true;
    bool stopOnError = true;
};

// True when the exchange runs (its completion is then expected). An element that is missing or a
// list that does not take it starts nothing; that, like an exchange that cannot be started, shows
// "error_during_connection".
bool StartMethodRequest(runtime::DTMContext& context, runtime::RequestList& list,
                        const std::shared_ptr<MethodCompletions>& completions, const std::string& pageName,
                        const MethodRequest& request);

}  // namespace tolvane
