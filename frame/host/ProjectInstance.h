#pragma once
// One DTM instance of the frame's project: its system tag and the property bag it persists into.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "platform/core/PropertyBag.h"

namespace frame {

struct ProjectInstance {
    std::string systemTag;
    platform::PropertyBag bag;
    // The file it was loaded from, without the data set: a save keeps the rest of it as it was.
    std::shared_ptr<const pugi::xml_document> source;
};

}  // namespace frame
