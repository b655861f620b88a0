#pragma once
// The public way for a pane of any library to find its navigation browser, register with it,
// unregister and reach its frame. Holds no state; unusable arguments do nothing or give null.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/html/HtmlDocument.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"

namespace wayfell {

class clsNavComponents : public platform::ComObject {
public:
    static constexpr const char* kProgId = "Wayfell.clsNavComponents";
    static constexpr const char* kClsid = "{9E8FBC1F-E219-47E0-9607-1C16760DE0C8}";
    static constexpr const char* kIid = "{D9863E4A-8990-40EE-8C10-AD4B32560FDB}";

    static platform::ComObjectPtr Make() { return std::make_shared<clsNavComponents>(); }

    // The browser whose frameset holds the page `HTMLdoc` (the pane's container).
    platform::ComObjectPtr GetNavBrowser(const std::shared_ptr<platform::HtmlDocument>& HTMLdoc) const;
    void Register(const platform::ComObjectPtr& NavBrowser,
                  const std::shared_ptr<platform::HtmlDocument>& aControlsDocument,
                  const platform::ComObjectPtr& aCtl, const std::string& aCategory) const;
    void UnRegister(const platform::ComObjectPtr& NavBrowser, const platform::ComObjectPtr& aCtl,
                    const std::string& aCategory) const;
    // The browser's frame interface positioned on the pane of the category.
    std::shared_ptr<IPrivateNorvaneFrame> Frame(const platform::ComObjectPtr& NavBrowser,
                                                const std::string& aCategory) const;
    // The category string of a NavigationComponentsConstants value; other values give their decimal text.
    static std::string GetComponentName(int32_t component);
};

}  // namespace wayfell
