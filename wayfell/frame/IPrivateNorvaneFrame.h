#pragma once
// The frame of a registered pane in the navigation frameset. The navigation browser is the only
// implementation and answers it as a positioned proxy: each GetFrame moves it to another pane.
#include <cstdint>
#include <memory>

namespace platform {
class HtmlElement;
}

namespace wayfell {

class IPrivateNorvaneFrame {
public:
    static constexpr const char* kIid = "{1B9781A7-F59F-4C8B-BF62-3C5A10E88B85}";

    virtual ~IPrivateNorvaneFrame() = default;
    // The numeric value of the frame's entry in its parent FRAMESET's list; -1 when there is none.
    virtual int16_t Size() = 0;
    virtual void SetSize(int16_t size) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    // Client width of the FRAME element in pixels.
    virtual float ClientWidth() = 0;
    virtual std::shared_ptr<platform::HtmlElement> FrameElement() = 0;
};

}  // namespace wayfell
