/*
 * Works out which of the two shared pulse units is still needed and sets the validity of both.
 * ChoosePulseUnits asks PulseSide about each output, and PulseSide reads hardware, phase shift and
 * measurement from the data set. The answers are merged into two flags that become the two
 * validities. Nothing is kept between calls, so the result reflects the values at the time of the
 * call.
 */
#include "tolvane/rules/PulseUnitChoice.h"

#include <optional>
#include <string_view>

#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

constexpr std::string_view kVolumeUnit =
    "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls";
constexpr std::string_view kMassUnit = "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls";
constexpr std::string_view kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
constexpr int16_t kPulseHardware = 3;

struct PulseTerminal {
    std::string_view measurement;
    std::string_view hardware;
};

// Indexed by the PulseOutput value, so the rows must stay in the enum's order: row 2 is output D,
// not C.
constexpr PulseTerminal kTerminals[] = {
    {"p42273_32_messwert_puls_a/p42273_32_messwert_puls_a", "p42096_32_hardware_a/p42096_32_hardware_a"},
    {"p42397_32_messwert_puls_b/p42397_32_messwert_puls_b", "p42097_32_hardware_b/p42097_32_hardware_b"},
    {"p42272_32_messwert_puls_d/p42272_32_messwert_puls_d", "p42099_32_hardware_d/p42099_32_hardware_d"},
};

platform::Variant ValueOf(runtime::ParameterCollection& parameters, std::string_view tag)
{
    return RuleElement(parameters, tag)->GetTransientValue();
}

// True for volume (21), false for mass (22), nothing for another measurement or an output that does not
// count.
std::optional<bool> PulseSide(runtime::ParameterCollection& parameters, PulseOutput output)
{
    const PulseTerminal& terminal = kTerminals[static_cast<int>(output)];
    const platform::Variant hardware = ValueOf(parameters, terminal.hardware);
    // A Null hardware code is neither Empty nor equal to 3, so that output does not count.
    if (!hardware.IsEmpty() && !ValueEquals(hardware, kPulseHardware)) return std::nullopt;
    // An Empty phase shift equals 0 and lets B count; Null does not.
    if (output == PulseOutput::B && !ValueEquals(ValueOf(parameters, kPhaseShiftB), 0)) return std::nullopt;
    const platform::Variant measurement = ValueOf(parameters, terminal.measurement);
    if (ValueEquals(measurement, 21)) return true;
    if (ValueEquals(measurement, 22)) return false;
    return std::nullopt;
}

}  // namespace

void ChoosePulseUnits(runtime::ParameterCollection& parameters)
{
    bool volume = false;
    bool mass = false;
    for (PulseOutput output : {PulseOutput::A, PulseOutput::B, PulseOutput::D}) {
        const std::optional<bool> side = PulseSide(parameters, output);
        // Flags are only ever raised, so one output is enough for a side. A at 21 and B at 22 make
        // both units valid; if B is phase-shifted, only volume remains, unless D measures 22.
        if (side) (*side ? volume : mass) = true;
    }
    SetValidity(parameters, kVolumeUnit, volume);
    SetValidity(parameters, kMassUnit, mass);
}

}  // namespace tolvane::VeltrumDataModel_2
