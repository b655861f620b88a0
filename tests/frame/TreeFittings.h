#pragma once
// The fitted hardware, counters and HART mode that the pruning of the navigation tree follows, and the
// fittings under which a walk of the tree shows every node once.
#include <cstdint>
#include <string>

#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/rules/HardwareValueLists.h"

namespace frametest {

struct Fitting {
    int a, b, c, d;
    int counter1;
    int communication;
};

struct Slot {
    const char* detection;
    const char* hardware;
};

constexpr Slot kSlots[] = {
    {"p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a", "p42096_32_hardware_a/p42096_32_hardware_a"},
    {"p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b", "p42097_32_hardware_b/p42097_32_hardware_b"},
    {"p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c", "p42098_32_hardware_c/p42098_32_hardware_c"},
    {"p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d", "p42099_32_hardware_d/p42099_32_hardware_d"},
};
constexpr int kNoModule = 7;

constexpr Fitting kFittings[] = {
    {1, 1, 1, 2, 1, 1}, {2, 2, 4, 3, 2, 2}, {3, 3, 5, 4, 3, 1},
    {4, 4, 4, 5, 1, 1}, {5, 5, 5, 5, 2, 1}, {6, 6, 1, 2, 1, 2},
};

// Gives the context's values the fitting (transient values, as a person's entries): each slot a module
// that offers its function (the detection code chooses the functions the slot's element offers: 1 all
// six, 5 none), counter 1, the HART mode and the communication; the value lists follow the hardware.
inline void Fit(runtime::DTMContext& context, const Fitting& f)
{
    const auto set = [&](const char* name, int16_t value) {
        context.Parameters().Item(name)->LetTransientValue(platform::Variant(value));
    };
    const int codes[] = {f.a, f.b, f.c, f.d};
    for (int slot = 0; slot < 4; ++slot) {
        set(kSlots[slot].detection, static_cast<int16_t>(codes[slot] == kNoModule ? 5 : 1));
        set(kSlots[slot].hardware, static_cast<int16_t>(codes[slot]));
    }
    tolvane::VeltrumReadWriteIniFiles::SelectHardwareValueLists(context);
    set("p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl", static_cast<int16_t>(f.counter1));
    set("P14021_32_hart_op_mode/P14021_32_hart_op_mode", 1);
    set("p43333_32_communication_select/p43333_32_communication_select",
        static_cast<int16_t>(f.communication));
}

}  // namespace frametest
