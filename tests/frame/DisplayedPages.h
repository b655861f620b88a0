#pragma once
// The pages a frame's user interface shows, for tests that drive them.
#include <memory>
#include <vector>

#include "frame/host/ActiveXHost.h"
#include "platform/core/ComObject.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frametest {

// The controls the main user interface's pages frame shows; none for another user interface.
inline std::vector<std::shared_ptr<platform::Control>> DisplayedControls(frame::ActiveXHost& host)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    if (!ui) return {};
    const auto container =
        platform::QueryInterface<wayfell::IPrivateNavContainer>(ui->NavBrowser().NavContainer());
    return container ? container->DisplayedControls() : std::vector<std::shared_ptr<platform::Control>>{};
}

// The `Page` the host shows: its own user interface, or a page of its pages frame.
template <class Page>
Page* Shown(frame::ActiveXHost& host)
{
    if (auto* own = dynamic_cast<Page*>(host.Control().get())) return own;
    for (const auto& control : DisplayedControls(host))
        if (auto* page = dynamic_cast<Page*>(control.get())) return page;
    return nullptr;
}

}  // namespace frametest
