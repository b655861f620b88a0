#include "frame/app/session/UnsavedValues.h"

#include "frame/host/ActiveXHost.h"
#include "platform/core/ComObject.h"
#include "runtime/RequestList.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pages/common/DevicePage.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frame {

std::vector<runtime::ExchangeFailure> ValuesFailingTheirCheck(const ActiveXHost& host,
                                                              runtime::DTMContext& context)
{
    std::vector<runtime::ExchangeFailure> failing;
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    if (!ui) return failing;
    const auto container =
        platform::QueryInterface<wayfell::IPrivateNavContainer>(ui->NavBrowser().NavContainer());
    if (!container) return failing;
    for (const auto& control : container->DisplayedControls()) {
        const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control);
        if (!page) continue;
        // The requests of a write name what it leaves out; nothing is sent.
        runtime::RequestList requests;
        tolvane::ProjectHelpers::CollectPageParameters(requests, true, page->Controls(), context,
                                                       page->Site(), false);
        failing.insert(failing.end(), requests.Refused().begin(), requests.Refused().end());
    }
    return failing;
}

}  // namespace frame
