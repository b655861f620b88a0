#include "tolvane/pagehost/FailingValues.h"

#include <iterator>
#include <set>
#include <string>

#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pages/common/DevicePage.h"
#include "wayfell/frame/IPrivateNavContainer.h"

namespace tolvane::FailingValues {

namespace {

using Pages = std::vector<std::shared_ptr<DevicePage>>;
using NameOf = std::function<std::string(const clsDataElement&)>;

std::vector<runtime::ExchangeFailure> Failing(runtime::DTMContext& context, const Pages& pages, bool takeShown,
                                              const NameOf& nameOf)
{
    std::vector<ProjectHelpers::PageRow> rows;
    for (const auto& page : pages) {
        auto pageRows = ProjectHelpers::PageRows(page->Controls(), page->Site(), takeShown);
        rows.insert(rows.end(), std::make_move_iterator(pageRows.begin()), std::make_move_iterator(pageRows.end()));
    }
    std::vector<runtime::ExchangeFailure> failing =
        ProjectHelpers::RowsToName(context, rows, StatusBits::InputErrorMask, 0, {}, nameOf);
    // A text refused on a page no longer shown counts too: the field shows it again with its mark.
    std::set<std::string> shown;
    for (const auto& row : rows)
        if (row.element) shown.insert(row.element->Name);
    for (const auto& item : context.Parameters().Elements()) {
        const auto* element = dynamic_cast<const clsDataElement*>(item.get());
        const clsDataElement::ShownEntry* refused = element ? ShownInputErrors::Standing(*element) : nullptr;
        if (refused && !shown.count(element->Name)) failing.push_back({nameOf(*element), refused->reason});
    }
    return failing;
}

}  // namespace

Pages DisplayedPages(const platform::ComObjectPtr& container)
{
    Pages pages;
    const auto navContainer = platform::QueryInterface<wayfell::IPrivateNavContainer>(container);
    if (!navContainer) return pages;
    for (const auto& control : navContainer->DisplayedControls())
        if (auto page = std::dynamic_pointer_cast<DevicePage>(control); page && page->Context())
            pages.push_back(std::move(page));
    return pages;
}

std::vector<runtime::ExchangeFailure> Named(runtime::DTMContext& context, const Pages& pages, bool takeShown)
{
    // The names span pages and show none: a value is named as it can be found, with its tag where its
    // label does not tell it apart.
    DownloadCheck::ValueNames nameOf(context);
    return Failing(context, pages, takeShown, [&](const clsDataElement& e) { return nameOf(e); });
}

bool Any(runtime::DTMContext& context, const Pages& pages)
{
    return !Failing(context, pages, false, [](const clsDataElement&) { return std::string(); }).empty();
}

void Announce(runtime::DTMContext& context)
{
    if (const auto dataStatus = context.Parameters().Find("DataStatus"))
        context.GUIManager().NotifyParameterChanged(dataStatus, "");
}

}  // namespace tolvane::FailingValues
