#pragma once
// Where a pane of the library stands: the page it was placed on and, through it, its navigation
// browser. Partners are looked up anew at every call; a missing page or browser gives null.
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/html/HtmlDocument.h"

namespace wayfell {

class ctlNavBrowser;

class PaneSite {
public:
    void SetDocument(const std::shared_ptr<platform::HtmlDocument>& document) { document_ = document; }
    std::shared_ptr<platform::HtmlDocument> Document() const { return document_.lock(); }

    std::shared_ptr<ctlNavBrowser> FindNavBrowser() const;
    // Show: RegAdd with the pane's category; Hide: RegRemove.
    void Register(const platform::ComObjectPtr& pane, const std::string& category) const;
    void Unregister(const platform::ComObject* pane) const;
    // The pane the browser registered under the category, as T (null when absent or of another kind).
    template <typename T>
    std::shared_ptr<T> Lookup(const std::string& category) const;

private:
    platform::ComObjectPtr LookupAny(const std::string& category) const;

    std::weak_ptr<platform::HtmlDocument> document_;
};

template <typename T>
std::shared_ptr<T> PaneSite::Lookup(const std::string& category) const
{
    return platform::QueryInterface<T>(LookupAny(category));
}

}  // namespace wayfell
