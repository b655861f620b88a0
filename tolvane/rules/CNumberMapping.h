#pragma once
// Mapping of the order code (characters 8, 9 and 10) onto the hardware elements: platform, the four
// I/O slots and the two counter selections. Each procedure writes its target elements as decimal
// texts and announces them; False (with a trace line only) when the code is missing, not 10
// characters long or not in its table.
#include <memory>

namespace runtime {
class DTMContext;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::VeltrumIOConfigTableHelpers {

using CNumberElement = std::shared_ptr<clsDataElement>;

bool Mapping_CNr_To_HardwarePlattform(runtime::DTMContext& Context, const CNumberElement& CNumber);
bool Mapping_CNr_To_HardwareA(runtime::DTMContext& Context, const CNumberElement& CNumber);
bool Mapping_CNr_To_HardwareB(runtime::DTMContext& Context, const CNumberElement& CNumber);
bool Mapping_CNr_To_HardwareC(runtime::DTMContext& Context, const CNumberElement& CNumber);
bool Mapping_CNr_To_HardwareD(runtime::DTMContext& Context, const CNumberElement& CNumber);
bool Mapping_CNr_To_Counter1_Selection(runtime::DTMContext& Context, const CNumberElement& CNumber);
bool Mapping_CNr_To_Counter2_Selection(runtime::DTMContext& Context, const CNumberElement& CNumber);

}  // namespace tolvane::VeltrumIOConfigTableHelpers
