#pragma once
// The entries a person typed on the main user interface's pages that fail their check (a range, a
// number that is none) and were not taken: a save leaves them out, so the person is told which, by name
// and reason, as the toolbar's Write tells it. A value the project lacks fails no check: the save keeps
// it as lacked. A value the project holds that fails its check, with nothing typed over it, is saved as
// the file states it: it is none of these, and a close that changes nothing neither asks nor stops.
#include <string>
#include <vector>

#include "runtime/HartExchange.h"

namespace runtime {
class DTMContext;
}

namespace frame {

class ActiveXHost;

// Texts refused on pages no longer shown are named with them, by the reason their field's mark said.
std::vector<runtime::ExchangeFailure> ValuesFailingTheirCheck(const ActiveXHost* host,
                                                              runtime::DTMContext& context);

// Ends the Read or Write the pages shown run, each telling how far it came, so that what its requests
// put into the data set is back before the close saves or lets it go; True when one ran.
bool StopPageExchanges(const ActiveXHost& host);

}  // namespace frame
