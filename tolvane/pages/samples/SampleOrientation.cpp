/*
 * Puts one fixed signal chain into an orientation area, with one of its two self-test blocks
 * highlighted and the other drawn normally, by building the whole image set first and applying it
 * in a single Configure call.
 */
#include "tolvane/pages/samples/SampleOrientation.h"

#include "tolvane/widgets/ctlOrientationArea.h"

namespace tolvane {

void ConfigureSampleArea(ctlOrientationArea& area, bool selfTestFirst)
{
    ctlOrientationArea::BlockImages blocks{};
    // A slot that is not assigned below keeps oabim_None.
    blocks.fill(oabim_None);
    blocks[0] = oabim_Sensor_N;
    blocks[1] = oabim_Calib_N;
    blocks[2] = oabim_Filter_N;
    blocks[3] = selfTestFirst ? oabim_Selftest_H : oabim_Selftest_N;
    blocks[4] = oabim_Selection_N;
    blocks[5] = oabim_Filter_N;
    blocks[6] = oabim_Scaling_N;
    blocks[7] = selfTestFirst ? oabim_Selftest_N : oabim_Selftest_H;
    blocks[8] = oabim_Current_Out_A_N;
    area.Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard, blocks);
}

}  // namespace tolvane
