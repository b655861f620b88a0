#pragma once
// The OBX objects of the simulated Corvex: the device's own list, kept apart from the DTM's
// catalogue so that each checks the other.
#include <span>

#include "frame/sim/SimObjectDef.h"

namespace frame {

std::span<const SimObjectDef> SimObjectTable();

}  // namespace frame
