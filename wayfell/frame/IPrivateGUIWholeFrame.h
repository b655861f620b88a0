#pragma once
// A page laid out as a window of its own: its background and panels follow its size. Shown alone in the
// navigation container, it takes the whole frame where it fits, as it takes its own window.
#include "platform/forms/Twips.h"

namespace wayfell {

class IPrivateGUIWholeFrame {
public:
    virtual ~IPrivateGUIWholeFrame() = default;
    // The least height at which it still shows everything, its room above its buttons shrunk; 0 where
    // that is its design height.
    virtual platform::Twips LeastHeight() const { return 0; }
    // Where the frame cannot give it its least height, the height down to which it still shows everything
    // whole by closing up further (its pictures smaller); 0 where it cannot.
    virtual platform::Twips ClosedUpHeight() const { return 0; }
    // The least width at which it still shows everything, its empty room at the right given up; 0 where
    // that is its design width.
    virtual platform::Twips LeastWidth() const { return 0; }
};

}  // namespace wayfell
