/*
 * Supplies the coordinates and the phase-shift display rule as plain data for output pages to use
 * in their form and set-up.
 */
#include "tolvane/pages/outputs/PulseFrequencyPages.h"

namespace tolvane {

OutputFormPlaces FrequencyOutputPlaces(ControlPlace readWrite)
{
    // The orientation area is inset 120 twips in its bar, so its height is the bar's less 240:
    // 1455 - 240 = 1215. The help panel ends level with it, at 7560 + 495 = 6840 + 1215 = 8055.
    return {.readWrite = readWrite,
            .rightLeft = 5280,
            .rightWidth = 3825,
            .parameterBar = {120, 120, 9615, 6495},
            .areaBar = {120, 6720, 9615, 1455},
            .area = {240, 6840, 9375, 1215},
            .help = {7200, 7560, 2415, 495}};
}

OutputFormPlaces PulseOutputPlaces(ControlPlace readWrite)
{
    return {.readWrite = readWrite,
            .rightLeft = 5280,
            .rightWidth = 4065,
            .parameterBar = {120, 120, 9615, 6495},
            .areaBar = {120, 6720, 9615, 1215},
            .area = {240, 6840, 9375, 975},
            .help = {7200, 7320, 2415, 495}};
}

DependentDisplay PhaseShiftBDisplay(std::vector<LabelRef> labels)
{
    // The unit row tag may be empty because neither case sets a unit width; a case that did would
    // need a tag here.
    return {"p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung",
            std::move(labels),
            "",
            {{0, true, std::nullopt}, {1, false, std::nullopt}}};
}

}  // namespace tolvane
