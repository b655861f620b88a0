#include "frame/app/session/UnsavedValues.h"

#include <iterator>
#include <set>

#include "frame/host/ActiveXHost.h"
#include "platform/core/ComObject.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/widgets/ctlReadWrite.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frame {

namespace {

// The device pages the main user interface shows; none for another user interface.
std::vector<std::shared_ptr<tolvane::DevicePage>> DisplayedPages(const ActiveXHost& host)
{
    std::vector<std::shared_ptr<tolvane::DevicePage>> pages;
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    if (!ui) return pages;
    const auto container =
        platform::QueryInterface<wayfell::IPrivateNavContainer>(ui->NavBrowser().NavContainer());
    if (!container) return pages;
    for (const auto& control : container->DisplayedControls())
        if (auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control); page && page->Context())
            pages.push_back(std::move(page));
    return pages;
}

}  // namespace

std::vector<runtime::ExchangeFailure> ValuesFailingTheirCheck(const ActiveXHost* host,
                                                              runtime::DTMContext& context)
{
    std::vector<tolvane::ProjectHelpers::PageRow> rows;
    for (const auto& page :
         host ? DisplayedPages(*host) : std::vector<std::shared_ptr<tolvane::DevicePage>>{}) {
        // What is shown is taken over first, as a Write takes it.
        auto pageRows = tolvane::ProjectHelpers::PageRows(page->Controls(), page->Site(), true);
        rows.insert(rows.end(), std::make_move_iterator(pageRows.begin()),
                    std::make_move_iterator(pageRows.end()));
    }
    // The box spans pages and shows none: a value is named as it can be found, with its tag where its
    // label does not tell it apart.
    tolvane::DownloadCheck::ValueNames nameOf(context);
    std::vector<runtime::ExchangeFailure> failing =
        tolvane::ProjectHelpers::RowsToName(context, rows, tolvane::StatusBits::InputErrorMask, 0, {},
                                            [&](const tolvane::clsDataElement& e) { return nameOf(e); });
    // A text refused on a page no longer shown is named too: the field shows it again with its mark.
    std::set<std::string> shown;
    for (const auto& row : rows)
        if (row.element) shown.insert(row.element->Name);
    for (const auto& item : context.Parameters().Elements()) {
        const auto* element = dynamic_cast<const tolvane::clsDataElement*>(item.get());
        const tolvane::clsDataElement::ShownEntry* refused =
            element ? tolvane::ShownInputErrors::Standing(*element) : nullptr;
        if (refused && !shown.count(element->Name)) failing.push_back({nameOf(*element), refused->reason});
    }
    return failing;
}

bool StopPageExchanges(const ActiveXHost& host)
{
    bool stopped = false;
    for (const auto& page : DisplayedPages(host))
        if (tolvane::ctlReadWrite* control = page->ReadWrite()) stopped = control->Stop() || stopped;
    return stopped;
}

}  // namespace frame
