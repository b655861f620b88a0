#pragma once
// Public enumerations of the library for the orientation area. Values are 32-bit, as the pages pass
// them; a value outside an enumeration's list may still be passed and is handled by Configure.
#include <cstdint>

namespace tolvane {

enum OrientationAreaStyle : int32_t {
    oast_Size125 = 1,
    oast_Size150 = 2,
};

enum OrientationAreaBranchPos : int32_t {
    oabrp_None = 1,
    oabrp_AfterBlockImage4 = 2,
    oabrp_AfterBlockImage5 = 3,
    oabrp_AfterBlockImage6 = 4,
    oabrp_AfterBlockImage7 = 5,
};

enum SpecificLabelText : int32_t {
    slt_Standard = 0,
    slt_HART = 1,
    slt_ProfiBus = 2,
    slt_PhysBlock = 3,
    slt_TransdBlock = 4,
    slt_FuncBlock = 5,
    slt_AIBlock = 6,
    slt_TOTBlock = 7,
    slt_FF = 8,
};

// The picture of a block position, also its 1-based index in ListImgBlocks; _H the page's own block.
enum OrientationAreaBlockImage : int32_t {
    oabim_None = 0,
    oabim_Calib_H = 1,
    oabim_Calib_N = 2,
    oabim_Filter_H = 3,
    oabim_Filter_N = 4,
    oabim_Pulse_Freq_A_H = 5,
    oabim_Pulse_Freq_A_N = 6,
    oabim_Pulse_Freq_B_H = 7,
    oabim_Pulse_Freq_B_N = 8,
    oabim_Pulse_Freq_C_H = 9,
    oabim_Pulse_Freq_C_N = 10,
    oabim_Pulse_Freq_D_H = 11,
    oabim_Pulse_Freq_D_N = 12,
    oabim_Current_Out_A_H = 13,
    oabim_Current_Out_A_N = 14,
    oabim_Current_Out_B_H = 15,
    oabim_Current_Out_B_N = 16,
    oabim_Current_Out_C_H = 17,
    oabim_Current_Out_C_N = 18,
    oabim_Current_Out_D_H = 19,
    oabim_Current_Out_D_N = 20,
    oabim_Digital_Status_Out_a_H = 21,
    oabim_Digital_Status_Out_A_N = 22,
    oabim_Digital_Status_Out_b_H = 23,
    oabim_Digital_Status_Out_B_N = 24,
    oabim_Digital_Status_Out_C_H = 25,
    oabim_Digital_Status_Out_C_N = 26,
    oabim_Digital_Status_Out_d_H = 27,
    oabim_Digital_Status_Out_D_N = 28,
    oabim_Scaling_H = 29,
    oabim_Scaling_N = 30,
    oabim_Selection_H = 31,
    oabim_Selection_N = 32,
    oabim_Selftest_H = 33,
    oabim_Selftest_N = 34,
    oabim_Sensor_H = 35,
    oabim_Sensor_N = 36,
    oabim_Sum_H = 37,
    oabim_Sum_N = 38,
};

// Picture indexes of the bus, the arrow and the branch line; no member takes them.
enum OrientationAreaOBXBus : int32_t {
    oabus_Size125 = 1,
    oabus_Size150 = 2,
};

enum OrientationAreaArrow : int32_t {
    oaar_RightArrow = 1,
};

enum OrientationAreaLine : int32_t {
    oabrs_TopToRight_90_Deg = 1,
};

}  // namespace tolvane
