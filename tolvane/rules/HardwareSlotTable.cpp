/*
 * Supplies the data that RunHardwareSlot works through, with one builder function per slot.
 * HardwareSlotRules gathers the results once in the order A, B, C, D, and that position is the row
 * number RunHardwareSlot receives. The follower numbers have a pattern: for a status output,
 * functions 9, 10 and 11 stand for the three other slots in letter order, so output D uses 9 for
 * A, 10 for B and 11 for C.
 */
#include "tolvane/rules/HardwareSlotRule.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

using enum SimulationCondition;

// Current and frequency outputs are absent because ShowByCode tests this list first and would
// otherwise never reach their aliases.
const std::vector<int16_t> kIndirectCodesAB = {hwNoModule, hwPulseOutput, hwStatusOutput, hwLimitSwitch,
                                               hwControlInput};
// The control input is left out, so with that code ShowByCode shows nothing for slot D.
const std::vector<int16_t> kIndirectCodesD = {hwNoModule, hwPulseOutput, hwStatusOutput, hwLimitSwitch};

// With communication selection 1 the current alias and the display element are both shown,
// whatever the code is. The two aliases stand in the copy list and in the hidden list, as they are
// filled and hidden first and then shown again by choice.
HardwareSlotRule SlotA()
{
    return {"p42096_32_hardware_a/p42096_32_hardware_a",
            IoSlot::A,
            "TC_current_output_A/observe_current_output",
            "p42103_32_messwert_klemme_a/p42103_32_messwert_klemme_a",
            {"p42103_32_messwert_klemme_io_hart_a_curr/", "p42103_32_messwert_klemme_io_hart_a_freq/"},
            {"p42103_32_messwert_klemme_io_hart_a_curr/", "p42103_32_messwert_klemme_io_hart_a_freq/",
             "p14120_32_hartvarfreetvin_io2/p14120_32_hartvarfreetvin_io2",
             "p14119_32_hartvarfreetvin_display_io/p14119_32_hartvarfreetvin_display_io"},
            HartVariableRows{{"p42103_32_messwert_klemme_io_hart_a_curr/",
                              "p14119_32_hartvarfreetvin_display_io/p14119_32_hartvarfreetvin_display_io"},
                             false,
                             kIndirectCodesAB,
                             "p14119_32_hartvarfreetvin_display_io/p14119_32_hartvarfreetvin_display_io",
                             "p14120_32_hartvarfreetvin_io2/p14120_32_hartvarfreetvin_io2",
                             "p42103_32_messwert_klemme_io_hart_a_curr/",
                             "p42103_32_messwert_klemme_io_hart_a_freq/"},
            false,
            {{IoSlot::B, 9}, {IoSlot::C, 9}, {IoSlot::D, 9}},
            {{hwCurrentOutput, "simulation_current_a"},
             {hwFrequencyOutput, "simulation_frequency_a"},
             {hwPulseOutput, "simulation_pulse_a"},
             {hwStatusOutput, "simulation_status_a", StatusFunctionIsNot1},
             {hwLimitSwitch, "simulation_limit_a"},
             {hwControlInput, "simulation_control_a"}},
            true};
}

// The frequency and pulse simulations need B's phase shift to be 0, and this slot's code also
// governs the synchronisation of D. Communication selection 1 shows just the display element,
// without an alias as on slot A.
HardwareSlotRule SlotB()
{
    return {"p42097_32_hardware_b/p42097_32_hardware_b",
            IoSlot::B,
            "TC_current_output_B/observe_current_output",
            "p42113_32_messwert_klemme_b/p42113_32_messwert_klemme_b",
            {"p42113_32_messwert_klemme_io_hart_b_freq/", "p42113_32_messwert_klemme_io_hart_b_curr/"},
            {"p14122_32_hartvarfreeqvin_io2/p14122_32_hartvarfreeqvin_io2",
             "p14121_32_hartvarfreeqvin_display_io/p14121_32_hartvarfreeqvin_display_io",
             "p42113_32_messwert_klemme_io_hart_b_curr/", "p42113_32_messwert_klemme_io_hart_b_freq/"},
            HartVariableRows{{"p14121_32_hartvarfreeqvin_display_io/p14121_32_hartvarfreeqvin_display_io"},
                             false,
                             kIndirectCodesAB,
                             "p14121_32_hartvarfreeqvin_display_io/p14121_32_hartvarfreeqvin_display_io",
                             "p14122_32_hartvarfreeqvin_io2/p14122_32_hartvarfreeqvin_io2",
                             "p42113_32_messwert_klemme_io_hart_b_curr/",
                             "p42113_32_messwert_klemme_io_hart_b_freq/"},
            true,
            {{IoSlot::A, 9}, {IoSlot::C, 10}, {IoSlot::D, 10}},
            {{hwCurrentOutput, "simulation_current_b"},
             {hwFrequencyOutput, "simulation_frequency_b", PhaseShiftBIsZero},
             {hwPulseOutput, "simulation_pulse_b", PhaseShiftBIsZero},
             {hwStatusOutput, "simulation_status_b", StatusFunctionIsNot1},
             {hwLimitSwitch, "simulation_limit_b"},
             {hwControlInput, "simulation_control_b"}},
            true};
}

// Without aliases and HART rows, CopyMeasuredValue and HartVariables have nothing to do here, and
// the empty measured-value tag is never used as a copy source. A frequency or pulse code matches
// no simulation row and leaves all three hidden.
HardwareSlotRule SlotC()
{
    return {"p42098_32_hardware_c/p42098_32_hardware_c",
            IoSlot::C,
            "TC_current_output_C/observe_current_output",
            "",
            {},
            {},
            std::nullopt,
            false,
            {{IoSlot::A, 10}, {IoSlot::B, 10}, {IoSlot::D, 11}},
            {{hwCurrentOutput, "simulation_current_c"},
             {hwStatusOutput, "simulation_status_c", StatusFunctionIsNot1},
             {hwLimitSwitch, "simulation_limit_c"}},
            true};
}

// Communication selection 1 goes by the code here, so ShownForSelection1 stays empty and unread.
// The empty current alias makes ShowByCode skip a current output. Unlike on slot B, the frequency
// and pulse simulations have no condition, and a change here does not choose the graph selection
// lists again.
HardwareSlotRule SlotD()
{
    return {"p42099_32_hardware_d/p42099_32_hardware_d",
            IoSlot::D,
            "",
            "p42133_32_messwert_klemme_d/p42133_32_messwert_klemme_d",
            {"p42133_32_messwert_klemme_io_hart_d_freq/"},
            {"p14117_32_hartvarfreesvin_display_io/p14117_32_hartvarfreesvin_display_io",
             "p14118_32_hartvarfreesvin_io2/p14118_32_hartvarfreesvin_io2",
             "p42133_32_messwert_klemme_io_hart_d_freq/"},
            HartVariableRows{{},
                             true,
                             kIndirectCodesD,
                             "p14117_32_hartvarfreesvin_display_io/p14117_32_hartvarfreesvin_display_io",
                             "p14118_32_hartvarfreesvin_io2/p14118_32_hartvarfreesvin_io2",
                             "",
                             "p42133_32_messwert_klemme_io_hart_d_freq/"},
            false,
            {{IoSlot::A, 11}, {IoSlot::B, 11}, {IoSlot::C, 11}},
            {{hwFrequencyOutput, "simulation_frequency_d"},
             {hwPulseOutput, "simulation_pulse_d"},
             {hwStatusOutput, "simulation_status_d", StatusFunctionIsNot1},
             {hwLimitSwitch, "simulation_limit_d"}},
            false};
}

}  // namespace

// The first call builds the table and copies the two code lists into it, so it must not come from
// a static initialiser in another file, which could run before those lists are filled.
const std::vector<HardwareSlotRule>& HardwareSlotRules()
{
    static const std::vector<HardwareSlotRule> rules = {SlotA(), SlotB(), SlotC(), SlotD()};
    return rules;
}

}  // namespace tolvane::VeltrumDataModel_2
