#pragma once
// A page laid out as a window of its own: its background and panels follow its size. Shown alone in the
// navigation container, it takes the whole frame where it fits, as it takes its own window.
namespace wayfell {

class IPrivateGUIWholeFrame {
public:
    virtual ~IPrivateGUIWholeFrame() = default;
};

}  // namespace wayfell
