/*
 * Leads a pane from its page to its navigation browser and passes registration and lookup on to
 * it, doing nothing when either is missing.
 */
#include "wayfell/panes/PaneSite.h"

#include "wayfell/frame/clsNavCtrlComponentRegister.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

std::shared_ptr<ctlNavBrowser> PaneSite::FindNavBrowser() const
{
    // The page is held weakly, so this local pointer keeps it alive until the lookup is done.
    auto document = Document();
    if (!document) return nullptr;
    return platform::QueryInterface<ctlNavBrowser>(
        clsNavCtrlComponentRegister().LookupBrowser(document, "NavBrowser"));
}

void PaneSite::Register(const platform::ComObjectPtr& pane, const std::string& category) const
{
    if (auto browser = FindNavBrowser()) browser->RegAdd(pane, category, Document());
}

void PaneSite::Unregister(const platform::ComObject* pane) const
{
    if (auto browser = FindNavBrowser()) browser->RegRemove(pane);
}

platform::ComObjectPtr PaneSite::LookupAny(const std::string& category) const
{
    auto browser = FindNavBrowser();
    return browser ? browser->RegLookup(category) : nullptr;
}

}  // namespace wayfell
