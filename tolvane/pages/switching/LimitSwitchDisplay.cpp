/*
 * Builds the ± display rule and the form places that the limit switch pages hand to their base
 * class; the places are the common switching ones with a taller band.
 */
#include "tolvane/pages/switching/LimitSwitchDisplay.h"

#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

DependentDisplay LimitSwitchDisplay(std::string measurand)
{
    // The binder name and index 0 have to match the entry in kLimitSwitchLabels, or the rule finds
    // no ± to steer.
    DependentDisplay display{std::move(measurand), {{"DblValBinder", 0}}, "", {}};
    for (int value : {20, 21, 22, 24, 25}) display.cases.push_back({value, true, std::nullopt});
    display.cases.push_back({23, false, std::nullopt});
    display.emptyCountsAsZero = false;
    display.otherLabelsVisible = false;
    return display;
}

OutputFormPlaces LimitSwitchPlaces(ControlPlace readWrite)
{
    OutputFormPlaces places = SwitchingPlaces(readWrite);
    places.rightWidth = 3975;
    places.areaBar.height = 1455;
    places.area.height = 1215;
    // Moves down by the 240 twips the area grows, so both still end level: 7560 + 495 = 6840 +
    // 1215 = 8055.
    places.help.top = 7560;
    return places;
}

}  // namespace tolvane
