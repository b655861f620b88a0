#include "tolvane/pagehost/FailingValues.h"

#include <iterator>
#include <set>
#include <string>
#include <unordered_map>

#include "paramix/ctlParameter.h"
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

// The elements an entry was kept with, by data set. An element stays listed while it lives, whether its
// entry stands or not: an entry that went may come back with it.
using Listed = std::vector<std::weak_ptr<clsDataElement>>;

std::unordered_map<const runtime::ParameterCollection*, Listed>& Registry()
{
    static std::unordered_map<const runtime::ParameterCollection*, Listed> registry;
    return registry;
}

// Whether `element` is the data set's own under its name (a data set made anew where another was keeps
// none of the other's elements).
bool Belongs(runtime::ParameterCollection& parameters, const clsDataElement& element)
{
    const auto found = parameters.Find(element.Name);
    return found && dynamic_cast<const clsDataElement*>(found.get()) == &element;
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
    std::vector<ProjectHelpers::PageRow> rows;
    for (const auto& page : pages) {
        auto pageRows = ProjectHelpers::PageRows(page->Controls(), page->Site(), takeShown);
        rows.insert(rows.end(), std::make_move_iterator(pageRows.begin()), std::make_move_iterator(pageRows.end()));
    }
    std::vector<runtime::ExchangeFailure> failing;
    std::set<std::string> named;
    // A row that shows the entry with its mark gives the reason it shows: a row the person sees first.
    for (const bool visible : {true, false}) {
        for (const auto& row : rows) {
            if (!row.element || row.parameter->Visible() != visible ||
                !(row.element->StatusFlags() & StatusBits::InputErrorMask) ||
                !ShownInputErrors::Standing(*row.element) || !named.insert(row.element->Name).second)
                continue;
            failing.push_back({nameOf(*row.element), row.parameter->StatusIconToolTip()});
        }
    }
    // An entry no row shows gives the reason its field's mark said.
    for (const auto& item : context.Parameters().Elements()) {
        const auto* element = dynamic_cast<const clsDataElement*>(item.get());
        const clsDataElement::ShownEntry* refused = element ? ShownInputErrors::Standing(*element) : nullptr;
        if (refused && named.insert(element->Name).second) failing.push_back({nameOf(*element), refused->reason});
    }
    return failing;
}

bool Any(runtime::DTMContext& context)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    auto& registry = Registry();
    const auto it = registry.find(&parameters);
    if (it == registry.end()) return false;
    Listed& listed = it->second;
    std::erase_if(listed, [](const std::weak_ptr<clsDataElement>& element) { return element.expired(); });
    if (listed.empty()) {
        registry.erase(it);
        return false;
    }
    for (const auto& weak : listed) {
        const auto element = weak.lock();
        if (element && ShownInputErrors::Standing(*element) && Belongs(parameters, *element)) return true;
    }
    return false;
}

void Kept(runtime::DTMContext& context, const std::shared_ptr<clsDataElement>& element)
{
    if (!element) return;
    Listed& listed = Registry()[&context.Parameters()];
    for (const auto& weak : listed)
        if (weak.lock() == element) return;
    listed.push_back(element);
}

bool Concerns(runtime::DTMContext& context, const runtime::IPrivateDataElement& element)
{
    const auto& registry = Registry();
    const auto it = registry.find(&context.Parameters());
    if (it == registry.end()) return false;
    for (const auto& weak : it->second)
        if (const auto kept = weak.lock(); kept && static_cast<const runtime::IPrivateDataElement*>(kept.get()) == &element)
            return true;
    return false;
}

void Announce(runtime::DTMContext& context)
{
    if (const auto dataStatus = context.Parameters().Find("DataStatus"))
        context.GUIManager().NotifyParameterChanged(dataStatus, "");
}

}  // namespace tolvane::FailingValues
