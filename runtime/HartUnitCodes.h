#pragma once
// The engineering unit codes of the published HART common tables, with their English texts.
#include <vector>

#include "runtime/HartUnit.h"

namespace runtime {

const std::vector<HartUnit>& StandardHartUnits();

}  // namespace runtime
