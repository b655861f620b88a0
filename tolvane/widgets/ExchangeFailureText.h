#pragma once
// The message of a read or write that did not all come through: what happened, said once, with the
// parameters it happened to named by their labels, and no more than a few names, so the box stays short.
#include <memory>
#include <string>
#include <vector>

#include "runtime/HartExchange.h"
#include "runtime/RequestList.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::ExchangeFailureText {

// Most names a message lists for one kind of failure; the rest are counted.
inline constexpr size_t kNamesShown = 6;

struct Message {
    std::string text;
    bool failed;  // false: nothing failed, the write only left out values (a notice, not an error)
};

// `written`: what a write got through to the device; when it holds any, the message names them after
// what was not written. `rows`: the page's rows each request carries; when given, an element is named
// by these alone (a value of its object that has no row the page shows is not named). `heading`: what
// the message begins with in place of the one it would choose.
Message Make(runtime::DTMContext& context, const std::vector<runtime::ExchangeFailure>& failures,
             bool writing, const std::vector<std::shared_ptr<runtime::IPrivateDataElement>>& written = {},
             const std::vector<runtime::RequestList::Row>& rows = {}, const std::string& heading = {});

// The reason a page's write gives a value the data set lacks: the message then says that the device
// keeps its own value and how to give one.
std::string LackedReason(runtime::DTMContext& context);
// The same for `element`: the way to give it a value offers Read only where a read can bring it.
std::string LackedReason(runtime::DTMContext& context, const clsDataElement& element);

// The reason a page's write gives a value left out with another value of its device object (one the
// data set lacks or that fails its check): the device takes an object's values only together.
std::string LeftOutWithReason(runtime::DTMContext& context);

// The reason a page's write gives a value the project marks as not present in the device.
std::string NotInDeviceReason(runtime::DTMContext& context);

}  // namespace tolvane::ExchangeFailureText
