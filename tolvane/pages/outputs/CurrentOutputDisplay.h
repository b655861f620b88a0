#pragma once
// The range-setting row of a current output follows its special function: 0 hides the " ±" label,
// 1 makes threshold " ±" hysteresis with the unit shown once, 3 the threshold alone with its unit.
#include <string>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

DependentDisplay RangeSettingDisplay(std::string specialFunction, std::string threshold, LabelRef plusMinus);

}  // namespace tolvane
