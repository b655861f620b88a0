#pragma once
// A loaded page or frameset file: its URL (the local path it came from), its elements and the window
// that shows it. Changing a FRAMESET's rows or cols tells the layout handler (the browser), changing a
// BODY's bgcolor the background handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/html/HtmlElement.h"

namespace platform {

class HtmlWindow;

class HtmlDocument : public std::enable_shared_from_this<HtmlDocument> {
public:
    explicit HtmlDocument(std::string url) : url_(std::move(url)) {}

    const std::string& URL() const { return url_; }
    std::shared_ptr<HtmlWindow> ParentWindow() const { return window_.lock(); }
    // The root element (HTML); null for a page that could not be read.
    std::shared_ptr<HtmlElement> DocumentElement() const { return root_; }
    // The BODY element, or the outermost FRAMESET of a frameset document; null when neither.
    std::shared_ptr<HtmlElement> Body() const;
    // Every element in document order.
    std::vector<std::shared_ptr<HtmlElement>> All() const;
    std::shared_ptr<HtmlElement> GetElementById(const std::string& id) const;

    // --- building and layout ---
    void SetDocumentElement(std::shared_ptr<HtmlElement> root) { root_ = std::move(root); }
    void SetParentWindow(std::weak_ptr<HtmlWindow> window) { window_ = std::move(window); }
    void SetLayoutHandler(std::function<void()> handler) { layoutHandler_ = std::move(handler); }
    void LayoutChanged();
    void SetBackgroundHandler(std::function<void()> handler) { backgroundHandler_ = std::move(handler); }
    void BackgroundChanged();

private:
    std::string url_;
    std::weak_ptr<HtmlWindow> window_;
    std::shared_ptr<HtmlElement> root_;
    std::function<void()> layoutHandler_;
    std::function<void()> backgroundHandler_;
};

}  // namespace platform
