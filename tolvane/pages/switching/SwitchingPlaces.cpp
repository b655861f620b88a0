/*
 * Gives the switching pages one layout, in which help panel and area end level: 7320 + 495 = 6840
 * + 975 = 7815.
 */
#include "tolvane/pages/switching/SwitchingPlaces.h"

namespace tolvane {

OutputFormPlaces SwitchingPlaces(ControlPlace readWrite)
{
    return {.readWrite = readWrite,
            .parameterBar = {120, 120, 9615, 6495},
            .areaBar = {120, 6720, 9615, 1215},
            .area = {240, 6840, 9375, 975},
            .help = {7080, 7320, 2415, 495}};
}

}  // namespace tolvane
