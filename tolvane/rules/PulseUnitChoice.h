#pragma once
// The units of volume and of mass per pulse are one pair for pulse outputs A, B and D. Each stays valid
// while any pulse output that counts measures its side: A and D, and B while it is not phase-shifted,
// each unless its terminal holds other hardware than a pulse output (an empty hardware code counts).
#include "runtime/ParameterCollection.h"

namespace tolvane::VeltrumDataModel_2 {

enum class PulseOutput { A, B, D };

// Sets and announces the volume unit's validity, then the mass unit's.
void ChoosePulseUnits(runtime::ParameterCollection& parameters);

}  // namespace tolvane::VeltrumDataModel_2
