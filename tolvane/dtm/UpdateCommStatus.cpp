/*
 * Resolves a status code, stores it in the "CommStatus" element and announces it, unless the
 * element already holds that value. The early return on an equal value keeps repeated calls from
 * notifying again.
 */
#include "tolvane/dtm/UpdateCommStatus.h"

#include <exception>

#include "platform/core/VbConv.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "tolvane/datamodel/DataModelSite.h"

namespace tolvane {

void UpdateCommStatus(runtime::DTMContext* context, int32_t code)
{
    if (!context) return;
    const auto element = context->Parameters().Find("CommStatus");
    if (!element) return;
    // With no communication manager the state counts as 0 and gives 6; state 3 gives 3, while
    // state 8 leaves the code at 0, which is then stored as such.
    if (code == 0) {
        const auto communication = CommunicationOf(*context);
        const int32_t state = communication ? communication->State() : 0;
        if (state == 0)
            code = 6;
        else if (state >= 1 && state <= 5)
            code = state;
    }
    const platform::Variant current = element->GetTransientValue();
    bool same = false;
    try {
        same = !current.IsNull() && platform::VbEquals(current, platform::Variant(code));
    } catch (const std::exception&) {
        same = false;  // a value that does not compare is a different one
    }
    if (same) return;
    // Stored before either notification, so a listener that reads the element finds the new code.
    element->LetTransientValue(platform::Variant(static_cast<int16_t>(code)));
    const auto processes = ProcessesOf(*context);
    const int32_t processState = processes ? processes->State() : 0;
    if (processState == 1 || processState == 2)
        context->GUIManager().NotifyParameterChanged(element, "");
    else
        context->Parameters().NotifyChanged(element, "");
}

}  // namespace tolvane
