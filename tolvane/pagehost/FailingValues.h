#pragma once
// The values a person typed on a page of a user interface that fail their check and were not taken
// (clsDataElement::RefusedEntry): on a page shown or on one no longer shown, while the element holds the
// value each was typed over. A save leaves them out, so the close asks about them and names them, and the
// data state the panes show counts them as a change. A value the project holds that fails its check with
// nothing typed over it is no work of the person's: its row keeps its mark and reason, and it is neither.
#include <memory>
#include <vector>

#include "platform/core/ComObject.h"
#include "runtime/HartExchange.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace tolvane {

class DevicePage;
class clsDataElement;

namespace FailingValues {

// The device pages the navigation container `container` shows.
std::vector<std::shared_ptr<DevicePage>> DisplayedPages(const platform::ComObjectPtr& container);

// The entries that fail, by name and reason: the reason a row of `pages` shows for one it shows, else
// the reason kept with it. `takeShown`: the pages first take what their fields show, as a Write takes
// it. Shown rows first, in page order, then the others in the data set's order.
std::vector<runtime::ExchangeFailure> Named(runtime::DTMContext& context,
                                            const std::vector<std::shared_ptr<DevicePage>>& pages,
                                            bool takeShown);

// Whether an entry stands that fails, the pages taking nothing. Asked on every change the user
// interfaces hear of: it looks only at the elements a person's entry was kept with (Kept), whatever the
// size of the data set.
bool Any(runtime::DTMContext& context);

// An entry that fails was kept with `element` (ShownInputErrors::Mark): Any looks at it from now on,
// also after the entry went and came back (a method's Cancel puts the page back as it was).
void Kept(runtime::DTMContext& context, const std::shared_ptr<clsDataElement>& element);

// Whether a change of `element` may end or bring back an entry that fails (a value read over it, a
// snapshot put back): one an entry was kept with. Any other change leaves Any as it was.
bool Concerns(runtime::DTMContext& context, const runtime::IPrivateDataElement& element);

// A field's input error came or went: every user interface shows the data state again.
void Announce(runtime::DTMContext& context);

}  // namespace FailingValues
}  // namespace tolvane
