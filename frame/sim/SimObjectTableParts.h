#pragma once
// The parts the simulated device's object table is assembled from.
#include <span>

#include "frame/sim/SimObjectDef.h"

namespace frame {

// The objects behind the first and the second half of the DTM's parameter set.
std::span<const SimObjectDef> SimParameterObjects1();
std::span<const SimObjectDef> SimParameterObjects2();

}  // namespace frame
