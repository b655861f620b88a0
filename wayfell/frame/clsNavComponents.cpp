/*
 * Gives panes a stateless way to the navigation browser and its component register. A pane first
 * finds the browser from its own page, then hands that object back to register, unregister or ask
 * for its frame. The browser travels as a plain object and is cast back here, so a null or foreign
 * object ends in a no-op or null.
 */
#include "wayfell/frame/clsNavComponents.h"

#include <array>

#include "wayfell/frame/clsNavCtrlComponentRegister.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

namespace {

ctlNavBrowser* AsBrowser(const platform::ComObjectPtr& object)
{
    return dynamic_cast<ctlNavBrowser*>(object.get());
}

}  // namespace

platform::ComObjectPtr clsNavComponents::GetNavBrowser(
    const std::shared_ptr<platform::HtmlDocument>& HTMLdoc) const
{
    if (!HTMLdoc) return nullptr;
    return clsNavCtrlComponentRegister().LookupBrowser(HTMLdoc, "NavBrowser");
}

void clsNavComponents::Register(const platform::ComObjectPtr& NavBrowser,
                                const std::shared_ptr<platform::HtmlDocument>& aControlsDocument,
                                const platform::ComObjectPtr& aCtl, const std::string& aCategory) const
{
    if (!aControlsDocument || aCategory.empty()) return;
    if (auto* browser = AsBrowser(NavBrowser)) browser->RegAdd(aCtl, aCategory, aControlsDocument);
}

void clsNavComponents::UnRegister(const platform::ComObjectPtr& NavBrowser,
                                  const platform::ComObjectPtr& aCtl, const std::string& aCategory) const
{
    if (aCategory.empty()) return;
    // The category is only tested for being empty; removal goes by the control and takes all its
    // entries, whatever their category.
    if (auto* browser = AsBrowser(NavBrowser)) browser->RegRemove(aCtl.get());
}

std::shared_ptr<IPrivateNorvaneFrame> clsNavComponents::Frame(const platform::ComObjectPtr& NavBrowser,
                                                              const std::string& aCategory) const
{
    auto* browser = AsBrowser(NavBrowser);
    return browser ? browser->GetFrame(aCategory) : nullptr;
}

// The order of the names must follow NavigationComponentsConstants: 1 gives "NavTree", 8 gives
// "ActionArea", while 9 falls outside the table and gives "9".
std::string clsNavComponents::GetComponentName(int32_t component)
{
    static const std::array<const char*, 9> names = {"NavBrowser",          "NavTree",     "HeadLine",
                                                     "NavigationContainer", "ToolBar",     "Statusbar",
                                                     "StatusbarExtension",  "SGStatusbar", "ActionArea"};
    if (component >= 0 && component < static_cast<int32_t>(names.size()))
        return names[static_cast<size_t>(component)];
    return std::to_string(component);
}

}  // namespace wayfell
