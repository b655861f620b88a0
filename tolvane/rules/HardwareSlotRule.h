#pragma once
// What the rule block of one slot's hardware element does; the four slots differ only in these data.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvane/rules/IoSlot.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

enum class SimulationCondition { Always, PhaseShiftBIsZero, StatusFunctionIsNot1 };

struct SimulationRow {
    int16_t Code;
    std::string_view Tag;
    SimulationCondition Condition = SimulationCondition::Always;
};

// The HART-variable and alias elements of the slot's measured value, by communication selection.
struct HartVariableRows {
    TagList ShownForSelection1;  // selection 1, whatever the code
    bool Selection1ByCode;       // selection 1 decided by the code, as selection 2 without counter 1
    std::vector<int16_t> IndirectCodes;
    std::string_view Display;
    std::string_view Io2;
    std::string_view CurrentAlias;  // "" without one
    std::string_view FrequencyAlias;
};

struct StatusFollower {
    IoSlot Output;
    int16_t Function;
};

struct HardwareSlotRule {
    std::string_view Trigger;
    IoSlot Slot;
    std::string_view Observe;        // "" without a current-output observation element
    std::string_view MeasuredValue;  // the terminal's measured value, copied into the aliases
    TagList Aliases;                 // in copy order
    TagList HiddenHartVariables;     // in the order they are hidden
    std::optional<HartVariableRows> HartVariables;
    bool PulseOutputsBD;
    std::vector<StatusFollower> Followers;
    std::vector<SimulationRow> Simulations;  // hidden in this order, then the code's row shown
    bool GraphSelection;
};

const std::vector<HardwareSlotRule>& HardwareSlotRules();

// The hardware element whose value holds the element of `tag` at its initial value (slot B without a
// frequency or pulse output holds B's phase shift and D's synchronisation so); "" when none does.
std::string_view HardwareHoldingInitialValue(runtime::ParameterCollection& parameters, std::string_view tag);

}  // namespace tolvane::VeltrumDataModel_2
