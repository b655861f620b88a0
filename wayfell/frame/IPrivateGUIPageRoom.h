#pragma once
// A page that may be laid out shorter than its height where its frame is short: it gives up empty room
// (below its rows) down to its least height. Shown alone in a scrolling frame, it then fits without a
// scroll bar.
#include "platform/forms/Twips.h"

namespace wayfell {

class IPrivateGUIPageRoom {
public:
    virtual ~IPrivateGUIPageRoom() = default;
    // 0 where that is its height.
    virtual platform::Twips LeastPageHeight() const = 0;
};

}  // namespace wayfell
