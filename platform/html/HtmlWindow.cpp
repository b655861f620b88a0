/*
 * Links windows into a tree: upwards through weak parent pointers, downwards through the FRAME
 * elements of the document, which own their windows.
 */
#include "platform/html/HtmlWindow.h"

namespace platform {

HtmlWindow::HtmlWindow(std::weak_ptr<HtmlWindow> parent, std::weak_ptr<HtmlElement> frameElement)
    : parent_(std::move(parent)), frameElement_(std::move(frameElement))
{
}

std::shared_ptr<HtmlWindow> HtmlWindow::Parent()
{
    auto p = parent_.lock();
    // A parent that no longer exists counts as none, so this window then acts as a top window.
    return p ? p : shared_from_this();
}

std::shared_ptr<HtmlWindow> HtmlWindow::Top()
{
    auto w = shared_from_this();
    for (auto p = w->Parent(); p != w; p = w->Parent()) w = p;
    return w;
}

std::vector<std::shared_ptr<HtmlWindow>> HtmlWindow::Frames() const
{
    std::vector<std::shared_ptr<HtmlWindow>> frames;
    if (!document_) return frames;
    for (const auto& e : document_->All()) {
        if (e->TagName() == "FRAME" && e->ContentWindow()) frames.push_back(e->ContentWindow());
    }
    return frames;
}

void HtmlWindow::SetDocument(std::shared_ptr<HtmlDocument> document)
{
    document_ = std::move(document);
    // Works only once a shared_ptr owns the window, so it can't be called from the constructor.
    if (document_) document_->SetParentWindow(weak_from_this());
}

}  // namespace platform
