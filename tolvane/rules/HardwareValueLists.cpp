/*
 * Reads hardware state from the parameter collection and turns it into value list numbers for
 * other elements. One function carries each slot's detection number straight over to its hardware
 * element. The other adds up a bit for each matching slot and gives both pens the list with that
 * number. The tables at the top drive both loops, and nothing is kept between calls.
 */
#include "tolvane/rules/HardwareValueLists.h"

#include <string>
#include <string_view>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesElementAccess.h"

namespace tolvane::VeltrumReadWriteIniFiles {

namespace {

struct SlotLists {
    std::string_view Hardware;
    std::string_view Detection;
};

constexpr SlotLists kSlots[] = {
    {"p42096_32_hardware_a/p42096_32_hardware_a", "p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a"},
    {"p42097_32_hardware_b/p42097_32_hardware_b", "p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b"},
    {"p42098_32_hardware_c/p42098_32_hardware_c", "p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c"},
    {"p42099_32_hardware_d/p42099_32_hardware_d", "p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d"},
};

// Slots A, B and C: the list bit of a current output there and the pen value that shows it.
struct CurrentOutputPen {
    std::string_view Hardware;
    // Distinct powers of two, so each combination of slots gives its own sum between 0 and 7.
    int32_t ListBit;
    int16_t PenValue;
};

constexpr CurrentOutputPen kPens[] = {
    {"p42096_32_hardware_a/p42096_32_hardware_a", 1, 5},
    {"p42097_32_hardware_b/p42097_32_hardware_b", 2, 6},
    {"p42098_32_hardware_c/p42098_32_hardware_c", 4, 7},
};

constexpr int16_t kCurrentOutput = 1;

bool Equals(const platform::Variant& value, int16_t n)
{
    return platform::VbEqualsTyped(value, platform::Variant(n));
}

}  // namespace

void SelectHardwareValueLists(runtime::DTMContext& Context)
{
    runtime::ParameterCollection& parameters = Context.Parameters();
    for (const SlotLists& slot : kSlots) {
        const int32_t list =
            platform::CLng(VeltrumDataModel_2::RuleElement(parameters, slot.Detection)->TransientValue);
        VeltrumDataModel_2::RuleElement(parameters, slot.Hardware)->SelectValueList(list, &Context);
    }
}

void ApplyGraphSelectionLists(runtime::DTMContext& Context)
{
    runtime::ParameterCollection& parameters = Context.Parameters();
    auto pen1 = VeltrumDataModel_2::RuleElement(parameters, "GRAF_SELECTION_1");
    auto pen2 = VeltrumDataModel_2::RuleElement(parameters, "GRAF_SELECTION_2");
    // With hardware value 1 in slots A and C, the sum is 1 + 4 = 5; with no current output it
    // stays 0.
    int32_t list = 0;
    for (const CurrentOutputPen& slot : kPens) {
        if (Equals(VeltrumDataModel_2::RuleElement(parameters, slot.Hardware)->TransientValue,
                   kCurrentOutput)) {
            list += slot.ListBit;
            continue;
        }
        // Only a pen that still shows this slot is reset. If slot B has no current output, a pen
        // holding 6 returns to its initial value, while one holding 5 is left alone here.
        for (const auto& pen : {pen1, pen2}) {
            if (Equals(pen->TransientValue, slot.PenValue)) pen->TransientValue = pen->InitialValue;
        }
    }
    // This needs its own loop after the slots: the list number is complete, and stale pens are
    // reset, only once all three slots have been looked at.
    for (const auto& pen : {pen1, pen2}) {
        pen->SelectValueList(list, &Context);
        parameters.NotifyChanged(pen, std::string());
    }
}

}  // namespace tolvane::VeltrumReadWriteIniFiles
