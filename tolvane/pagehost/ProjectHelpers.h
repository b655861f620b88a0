#pragma once
// Collecting the data elements behind a page's parameter controls into a request list for a read or
// a write: an element that may travel by itself goes in itself, a member of an object that travels
// only as a whole goes in as its group, nothing goes in twice, and a write leaves out anything with
// an input error or flagged as needed.
#include <map>
#include <memory>
#include <string>

namespace runtime {
class DTMContext;
class RequestList;
}  // namespace runtime

namespace platform {
class ControlCollection;
}

namespace paramix {
class ctlParamSite;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::ProjectHelpers {

using QueuedElements = std::map<std::string, std::shared_ptr<clsDataElement>>;

// Before a write each link first takes the value still pending in its control. Controls without a
// link are passed over, as are command buttons.
void CollectPageParameters(runtime::RequestList& Requests, bool bWrite,
                           const platform::ControlCollection& PageControls, runtime::DTMContext& Context,
                           const paramix::ctlParamSite& Site, bool bCheckValues);

void AddElementToRequest(const std::shared_ptr<clsDataElement>& Element, runtime::RequestList& Requests,
                         bool bWrite, runtime::DTMContext& Context, bool bCheckValues,
                         QueuedElements& Queued);

// Whether the element needs the transfer; `bAllowed` whether it may take part.
bool CheckElementTransfer(bool& bAllowed, const clsDataElement& Element, bool bWrite, bool bCheckValues,
                          bool bAsMember, runtime::DTMContext& Context);

}  // namespace tolvane::ProjectHelpers
