/*
 * Finds the navigation browser of a pane's document, which is locked anew on each call, and uses
 * it to register or unregister the pane and to fetch its frame by category.
 */
#include "tolvane/pagehost/OwnPaneSite.h"

#include <exception>

#include "wayfell/frame/clsNavComponents.h"

namespace tolvane {

platform::ComObjectPtr OwnPaneSite::NavBrowser() const
{
    const auto document = document_.lock();
    if (!document) return nullptr;
    return wayfell::clsNavComponents().GetNavBrowser(document);
}

void OwnPaneSite::Register(const platform::ComObjectPtr& pane, const std::string& category) const
{
    // An exception ends here, so the caller is not told that the registration failed.
    try {
        wayfell::clsNavComponents().Register(NavBrowser(), document_.lock(), pane, category);
    } catch (const std::exception&) {
    }
}

void OwnPaneSite::Unregister(const platform::ComObjectPtr& pane, const std::string& category) const
{
    try {
        wayfell::clsNavComponents().UnRegister(NavBrowser(), pane, category);
    } catch (const std::exception&) {
    }
}

std::shared_ptr<wayfell::IPrivateNorvaneFrame> OwnPaneSite::Frame(const std::string& category) const
{
    const auto browser = NavBrowser();
    // Once the document is gone there is no browser, and so no frame.
    if (!browser) return nullptr;
    return wayfell::clsNavComponents().Frame(browser, category);
}

}  // namespace tolvane
