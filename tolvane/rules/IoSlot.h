#pragma once
// The four I/O slots, their hardware elements and the functions of their status outputs.
#include <cstdint>
#include <string_view>

namespace tolvane::VeltrumDataModel_2 {

enum class IoSlot { A, B, C, D };

// Hardware codes of a slot's hardware element.
enum HardwareCode : int16_t {
    hwCurrentOutput = 1,
    hwFrequencyOutput = 2,
    hwPulseOutput = 3,
    hwStatusOutput = 4,
    hwLimitSwitch = 5,
    hwControlInput = 6,
    hwNoModule = 7,
};

// "p42096_32_hardware_a/p42096_32_hardware_a" and its siblings.
std::string_view HardwareTag(IoSlot slot);
// "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a" and its siblings.
std::string_view StatusFunctionTag(IoSlot slot);

}  // namespace tolvane::VeltrumDataModel_2
