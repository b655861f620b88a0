#pragma once
// What the four limit switch pages share beyond their rows: the ± between threshold and hysteresis,
// shown for the measurands that have a hysteresis, and the taller orientation band.
#include <span>
#include <string>

#include "tolvane/pages/outputs/common/OutputPage.h"
#include "tolvane/pages/outputs/common/OutputRows.h"

namespace tolvane {

inline constexpr BetweenLabel kLimitSwitchLabels[] = {{"DblValBinder", 0, 4800, 720, 315, " ±", 12}};

// The ± follows the measurand: shown where a hysteresis stands beside the threshold (20, 21, 22, 24,
// 25), hidden for 23 and for any other value, which shows no threshold row.
DependentDisplay LimitSwitchDisplay(std::string measurand);

OutputFormPlaces LimitSwitchPlaces(ControlPlace readWrite);

}  // namespace tolvane
