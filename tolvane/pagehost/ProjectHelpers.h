#pragma once
// Collecting the data elements behind a page's parameter controls into a request list for a read or
// a write: an element that may travel by itself goes in itself, a member of an object that travels
// only as a whole goes in as its group, nothing goes in twice, and a write leaves out anything with
// an input error or flagged as needed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/HartExchange.h"

namespace runtime {
class DTMContext;
class RequestList;
}  // namespace runtime

namespace platform {
class Control;
class ControlCollection;
}  // namespace platform

namespace paramix {
class ctlParamSite;
class ctlParameter;
class IPrivateParamLink;
}  // namespace paramix

namespace tolvane {
class clsDataElement;
}

namespace tolvane::ProjectHelpers {

using QueuedElements = std::map<std::string, std::shared_ptr<clsDataElement>>;

// A parameter row of a page: its control, its link and the element the link shows (null: none).
struct PageRow {
    std::shared_ptr<platform::Control> control;
    paramix::ctlParameter* parameter = nullptr;
    std::shared_ptr<paramix::IPrivateParamLink> link;
    std::shared_ptr<clsDataElement> element;
};

// The page's rows with a link, in page order; command buttons are passed over. With `bTakeShown`
// every link first takes the value still pending in its control.
std::vector<PageRow> PageRows(const platform::ControlCollection& PageControls,
                              const paramix::ctlParamSite& Site, bool bTakeShown);

// The name of a row's value in a message, as every message names it: the row's label, and for the
// second value of a row with two values (which shows no label of its own) the row's label and its place.
std::string ShownLabel(runtime::DTMContext& Context, const PageRow& row);

// The values of the rows whose status carries one of `flags` and none of `without`, by the label the
// page shows (or the name `nameOf` gives the value, for a message that is no page's) and the reason:
// each value once, and only from a row the person sees (twin fields of another mode are hidden). The
// reason is the row's status tool tip unless `reasonOf` gives one.
using RowReason = std::function<std::string(const clsDataElement&)>;
using RowName = std::function<std::string(const clsDataElement&)>;
std::vector<runtime::ExchangeFailure> RowsToName(runtime::DTMContext& Context,
                                                 const std::vector<PageRow>& rows, int32_t flags,
                                                 int32_t without = 0, const RowReason& reasonOf = {},
                                                 const RowName& nameOf = {});

// Before a write each link first takes the value still pending in its control. Controls without a
// link are passed over, as are command buttons. The list learns the shown rows each request carries.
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
