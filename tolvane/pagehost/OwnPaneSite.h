#pragma once
// Where one of the DTM's own navigation panes stands: the page of the frameset it was placed on.
// Registration goes through the navigation's public component services; every failure is ignored,
// so a pane outside a navigation frameset stays unregistered.
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/html/HtmlDocument.h"

namespace wayfell {
class IPrivateNorvaneFrame;
}

namespace tolvane {

class OwnPaneSite {
public:
    void SetDocument(const std::shared_ptr<platform::HtmlDocument>& document) { document_ = document; }

    void Register(const platform::ComObjectPtr& pane, const std::string& category) const;
    void Unregister(const platform::ComObjectPtr& pane, const std::string& category) const;
    // The frame holding the pane of the category; null without browser or frame.
    std::shared_ptr<wayfell::IPrivateNorvaneFrame> Frame(const std::string& category) const;

private:
    platform::ComObjectPtr NavBrowser() const;

    std::weak_ptr<platform::HtmlDocument> document_;
};

}  // namespace tolvane
