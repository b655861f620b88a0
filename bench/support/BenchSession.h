#pragma once
// Options of a frame session for one verb, on the simulated device.
#include <string>

#include "frame/app/session/FrameSession.h"

namespace bench {

inline frame::SessionOptions SessionFor(const std::string& verb, const std::string& project = {})
{
    frame::SessionOptions options;
    options.verb = verb;
    options.project = project;
    return options;
}

}  // namespace bench
