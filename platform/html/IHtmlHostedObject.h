#pragma once
// An object that wants to know the page it was placed on (its container document). The browser tells
// it before it creates the object's window, so the object knows its page when it is first shown.
#include <memory>

namespace platform {

class HtmlDocument;

class IHtmlHostedObject {
public:
    virtual ~IHtmlHostedObject() = default;
    // The object should keep the page weakly: the page owns the object.
    virtual void SetContainerDocument(const std::shared_ptr<HtmlDocument>& document) = 0;
};

}  // namespace platform
