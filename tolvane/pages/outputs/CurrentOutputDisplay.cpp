/*
 * Builds the display rules of a range-setting row as plain data, which OutputPage stores and
 * applies on each update.
 */
#include "tolvane/pages/outputs/CurrentOutputDisplay.h"

namespace tolvane {

DependentDisplay RangeSettingDisplay(std::string specialFunction, std::string threshold, LabelRef plusMinus)
{
    // Value 0 gives no unit width, so the row keeps the last one set: after 3 and then 0 it is
    // still -10.
    return {std::move(specialFunction),
            {std::move(plusMinus)},
            std::move(threshold),
            {{0, false, std::nullopt}, {1, true, 0}, {3, false, -10}}};
}

}  // namespace tolvane
