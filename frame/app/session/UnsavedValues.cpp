#include "frame/app/session/UnsavedValues.h"

#include "frame/host/ActiveXHost.h"
#include "runtime/DTMContext.h"
#include "tolvane/pagehost/FailingValues.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/widgets/ctlReadWrite.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frame {

namespace {

// The device pages the main user interface shows; none for another user interface.
std::vector<std::shared_ptr<tolvane::DevicePage>> DisplayedPages(const ActiveXHost& host)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    return ui ? tolvane::FailingValues::DisplayedPages(ui->NavBrowser().NavContainer())
              : std::vector<std::shared_ptr<tolvane::DevicePage>>{};
}

}  // namespace

std::vector<runtime::ExchangeFailure> ValuesFailingTheirCheck(const ActiveXHost* host,
                                                              runtime::DTMContext& context)
{
    // What is shown is taken over first, as a Write takes it.
    return tolvane::FailingValues::Named(
        context, host ? DisplayedPages(*host) : std::vector<std::shared_ptr<tolvane::DevicePage>>{}, true);
}

bool StopPageExchanges(const ActiveXHost& host)
{
    bool stopped = false;
    for (const auto& page : DisplayedPages(host))
        if (tolvane::ctlReadWrite* control = page->ReadWrite()) stopped = control->Stop() || stopped;
    return stopped;
}

}  // namespace frame
