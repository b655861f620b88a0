#pragma once
// One DTM instance of the frame's project: its system tag and the property bag it persists into.
#include <string>

#include "platform/core/PropertyBag.h"

namespace frame {

struct ProjectInstance {
    std::string systemTag;
    platform::PropertyBag bag;
};

}  // namespace frame
