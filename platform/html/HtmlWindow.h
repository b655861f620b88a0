#pragma once
// The window that shows a document: the browser's top window or the window of a FRAME. The top
// window is its own parent, as in a browser, so walking up always ends.
#include <memory>
#include <vector>

#include "platform/html/HtmlDocument.h"

namespace platform {

class HtmlWindow : public std::enable_shared_from_this<HtmlWindow> {
public:
    // `frameElement` is the FRAME that owns this window; empty for a top window.
    HtmlWindow(std::weak_ptr<HtmlWindow> parent, std::weak_ptr<HtmlElement> frameElement);

    std::shared_ptr<HtmlDocument> Document() const { return document_; }
    std::shared_ptr<HtmlWindow> Parent();
    std::shared_ptr<HtmlWindow> Top();
    // Windows of the FRAME elements of this window's document, in document order.
    std::vector<std::shared_ptr<HtmlWindow>> Frames() const;
    std::shared_ptr<HtmlElement> FrameElement() const { return frameElement_.lock(); }

    void SetDocument(std::shared_ptr<HtmlDocument> document);

private:
    std::weak_ptr<HtmlWindow> parent_;
    std::weak_ptr<HtmlElement> frameElement_;
    std::shared_ptr<HtmlDocument> document_;
};

}  // namespace platform
