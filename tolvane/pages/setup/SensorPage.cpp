/*
 * Gives the sensor pages a common constructor and a common signal chain, in which the block kept
 * in own_ decides what is highlighted. ConfigureOrientationArea builds the full image set from it
 * and applies it in one call.
 */
#include "tolvane/pages/setup/SensorPage.h"

#include "tolvane/widgets/ctlOrientationArea.h"

namespace tolvane {

SensorPage::SensorPage(std::string name, const platform::FormTable& form, SensorBlock own)
    : WithPrint(std::move(name), form, {.onlineOrder = true}), own_(own)
{
    SetFont({"Arial", 9});
}

void SensorPage::ConfigureOrientationArea()
{
    // For a Filter page, slot 2 gets oabim_Filter_H and slots 0, 1 and 3 their normal images.
    const auto pick = [this](SensorBlock block, OrientationAreaBlockImage highlighted,
                             OrientationAreaBlockImage normal) {
        return own_ == block ? highlighted : normal;
    };
    ctlOrientationArea::BlockImages blocks{};
    blocks.fill(oabim_None);
    blocks[0] = pick(SensorBlock::Sensor, oabim_Sensor_H, oabim_Sensor_N);
    blocks[1] = pick(SensorBlock::Calibration, oabim_Calib_H, oabim_Calib_N);
    blocks[2] = pick(SensorBlock::Filter, oabim_Filter_H, oabim_Filter_N);
    blocks[3] = pick(SensorBlock::SelfTest, oabim_Selftest_H, oabim_Selftest_N);
    blocks[4] = oabim_Selection_N;
    // Filter and self test occur a second time in the chain, here and in slot 7; these stay normal
    // whatever own_ is.
    blocks[5] = oabim_Filter_N;
    blocks[6] = oabim_Scaling_N;
    blocks[7] = oabim_Selftest_N;
    blocks[8] = oabim_Current_Out_A_N;
    dynamic_cast<ctlOrientationArea&>(*OrientationArea())
        .Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard, blocks);
}

}  // namespace tolvane
