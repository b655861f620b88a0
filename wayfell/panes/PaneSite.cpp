#include "wayfell/panes/PaneSite.h"

#include "wayfell/frame/clsNavCtrlComponentRegister.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

std::shared_ptr<ctlNavBrowser> PaneSite::FindNavBrowser() const
{
    const auto document = Document();
    if (!document) return nullptr;
    return std::dynamic_pointer_cast<ctlNavBrowser>(
        clsNavCtrlComponentRegister().LookupBrowser(document, "NavBrowser"));
}

void PaneSite::Register(const platform::ComObjectPtr& pane, const std::string& category) const
{
    const auto document = Document();
    if (!document) return;
    if (const auto browser = FindNavBrowser()) browser->RegAdd(pane, category, document);
}

void PaneSite::Unregister(const platform::ComObject* pane) const
{
    if (const auto browser = FindNavBrowser()) browser->RegRemove(pane);
}

platform::ComObjectPtr PaneSite::LookupAny(const std::string& category) const
{
    const auto browser = FindNavBrowser();
    return browser ? browser->RegLookup(category) : nullptr;
}

}  // namespace wayfell
