#pragma once
// The component register: where the navigation browser and its panes find each other. One list per
// thread, in insertion order, shared by every register object; a register object holds nothing of
// its own. Entries whose control is gone are dropped as soon as the list is looked at.
// Categories compare case-sensitively; invalid arguments never raise: changes do nothing, look-ups
// give null.
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComObject.h"
#include "platform/html/HtmlDocument.h"
#include "platform/html/HtmlWindow.h"
#include "wayfell/frame/clsNavCtrlComponentRegEntry.h"

namespace wayfell {

class clsNavCtrlComponentRegister {
public:
    // Appends an entry; `document` is the page that holds the control (null for the browser itself).
    void Add(const QWidget* hWnd, const platform::ComObjectPtr& ctl, const std::string& category,
             const std::shared_ptr<platform::HtmlDocument>& document);
    // Every entry of that very control, under any browser.
    void Remove(const platform::ComObject* ctl);
    // Every entry under that browser.
    void RemoveAll(const QWidget* hWnd);

    platform::ComObjectPtr Lookup(const QWidget* hWnd, const std::string& category) const;
    // By the id of the FRAME that loads the control's page.
    platform::ComObjectPtr LookupII(const QWidget* hWnd, const std::string& frameId) const;
    // Every control of the category keyed by its browser's handle in decimal; a second control under
    // the same key is left out. nullopt for an empty category.
    std::optional<std::vector<std::pair<std::string, platform::ComObjectPtr>>> LookupIII(
        const std::string& category) const;
    // The browser of that category that shows the frameset holding `document`.
    platform::ComObjectPtr LookupBrowser(const std::shared_ptr<platform::HtmlDocument>& document,
                                         const std::string& category) const;
    std::shared_ptr<platform::HtmlElement> Frame(const platform::ComObject* ctl, const QWidget* hWnd) const;

    // The live entries, in order (a copy).
    std::vector<clsNavCtrlComponentRegEntry> Entries() const;

    // The top window of the frame tree that holds the document.
    static std::shared_ptr<platform::HtmlWindow> FindTopWindow(
        const std::shared_ptr<platform::HtmlDocument>& document);
    // The FRAME of the parent frameset whose src names the document's page by its bare file name.
    static std::shared_ptr<platform::HtmlElement> FindPaneFrame(
        const std::shared_ptr<platform::HtmlDocument>& document);
};

}  // namespace wayfell
