/*
 * Maps a slot to element tags by using its enum value, 0 to 3, as an array index. Both arrays must
 * therefore keep the order of IoSlot, and callers must pass one of its four enumerators.
 */
#include "tolvane/rules/IoSlot.h"

namespace tolvane::VeltrumDataModel_2 {

std::string_view HardwareTag(IoSlot slot)
{
    constexpr std::string_view tags[] = {
        "p42096_32_hardware_a/p42096_32_hardware_a",
        "p42097_32_hardware_b/p42097_32_hardware_b",
        "p42098_32_hardware_c/p42098_32_hardware_c",
        "p42099_32_hardware_d/p42099_32_hardware_d",
    };
    return tags[static_cast<int>(slot)];
}

std::string_view StatusFunctionTag(IoSlot slot)
{
    // The element numbers do not ascend with the slots: A and B have 42499 and 42500, C and D have
    // 42497 and 42498.
    constexpr std::string_view tags[] = {
        "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a",
        "p42500_32_funktion_statusausgang_b/p42500_32_funktion_statusausgang_b",
        "p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c",
        "p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d",
    };
    return tags[static_cast<int>(slot)];
}

}  // namespace tolvane::VeltrumDataModel_2
