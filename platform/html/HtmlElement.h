#pragma once
// One element of a loaded page: the DOM subset the navigation uses. Tag names are in capitals,
// attribute names compare case-insensitively (ASCII) and keep their order. A FRAME element owns the
// window of the page it loads, an OBJECT element the object its classid created.
#include <QRect>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComObject.h"

namespace platform {

class HtmlDocument;
class HtmlWindow;

class HtmlElement : public std::enable_shared_from_this<HtmlElement> {
public:
    struct Attribute {
        std::string name;  // lower case
        std::string value;
    };

    HtmlElement(std::string tagName, std::weak_ptr<HtmlDocument> document);

    const std::string& TagName() const { return tagName_; }
    // The attribute's value; empty when it is absent.
    std::string GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    // Setting rows or cols of a FRAMESET lays the frames out anew.
    void SetAttribute(std::string_view name, std::string value);
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    std::string Id() const { return GetAttribute("id"); }

    std::shared_ptr<HtmlElement> ParentElement() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<HtmlElement>>& Children() const { return children_; }
    std::shared_ptr<HtmlDocument> Document() const { return document_.lock(); }

    // FRAME: the window of the page it loads (null when the page could not be loaded).
    std::shared_ptr<HtmlWindow> ContentWindow() const { return contentWindow_; }
    // OBJECT: what its classid created (null when nothing was created).
    ComObjectPtr Object() const { return object_; }

    // Place in the browser, in pixels, from the last layout; the client area of a FRAME or BODY.
    const QRect& ClientRect() const { return rect_; }
    int ClientWidth() const { return rect_.width(); }
    int ClientHeight() const { return rect_.height(); }

    // --- building and layout (the loader and the browser) ---
    void AppendChild(const std::shared_ptr<HtmlElement>& child);
    void SetContentWindow(std::shared_ptr<HtmlWindow> window) { contentWindow_ = std::move(window); }
    void SetObject(ComObjectPtr object) { object_ = std::move(object); }
    void SetClientRect(const QRect& rect) { rect_ = rect; }

private:
    const Attribute* Find(std::string_view name) const;

    std::string tagName_;
    std::vector<Attribute> attributes_;
    std::weak_ptr<HtmlDocument> document_;
    std::weak_ptr<HtmlElement> parent_;
    std::vector<std::shared_ptr<HtmlElement>> children_;
    std::shared_ptr<HtmlWindow> contentWindow_;
    ComObjectPtr object_;
    QRect rect_;
};

}  // namespace platform
