#include "frame/app/session/UnsavedValues.h"

#include <iterator>

#include "frame/host/ActiveXHost.h"
#include "platform/core/ComObject.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pages/common/DevicePage.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frame {

std::vector<runtime::ExchangeFailure> ValuesFailingTheirCheck(const ActiveXHost& host)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    if (!ui) return {};
    const auto container =
        platform::QueryInterface<wayfell::IPrivateNavContainer>(ui->NavBrowser().NavContainer());
    if (!container) return {};
    std::vector<tolvane::ProjectHelpers::PageRow> rows;
    runtime::DTMContext* context = nullptr;
    for (const auto& control : container->DisplayedControls()) {
        const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control);
        if (!page || !page->Context()) continue;
        context = page->Context();
        // What is shown is taken over first, as a Write takes it.
        auto pageRows = tolvane::ProjectHelpers::PageRows(page->Controls(), page->Site(), true);
        rows.insert(rows.end(), std::make_move_iterator(pageRows.begin()),
                    std::make_move_iterator(pageRows.end()));
    }
    if (!context) return {};
    return tolvane::ProjectHelpers::RowsToName(*context, rows, tolvane::StatusBits::InputErrorMask);
}

}  // namespace frame
