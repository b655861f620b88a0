#pragma once
// The values a main user interface holds that fail their check: those its shown pages show, and the
// texts typed on a page no longer shown that were not taken. A save leaves them out, so the close asks
// about them and names them, and the data state the panes show counts them as a change.
#include <memory>
#include <vector>

#include "platform/core/ComObject.h"
#include "runtime/HartExchange.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class DevicePage;

namespace FailingValues {

// The device pages the navigation container `container` shows.
std::vector<std::shared_ptr<DevicePage>> DisplayedPages(const platform::ComObjectPtr& container);

// The failing values by name and reason. `takeShown`: the pages first take what their fields show, as a
// Write takes it.
std::vector<runtime::ExchangeFailure> Named(runtime::DTMContext& context,
                                            const std::vector<std::shared_ptr<DevicePage>>& pages,
                                            bool takeShown);

// Whether any value fails, the pages taking nothing.
bool Any(runtime::DTMContext& context, const std::vector<std::shared_ptr<DevicePage>>& pages);

// A field's input error came or went: every user interface shows the data state again.
void Announce(runtime::DTMContext& context);

}  // namespace FailingValues
}  // namespace tolvane
