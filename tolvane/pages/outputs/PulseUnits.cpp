#include "tolvane/pages/outputs/PulseUnits.h"

#include <optional>

#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::PulseUnits {

namespace {

using VeltrumDataModel_2::SetValidity;
using VeltrumDataModel_2::ValueEquals;

constexpr const char* kVolumeUnit = "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls";
constexpr const char* kMassUnit = "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls";
constexpr const char* kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
constexpr const char* kMeasurementA = "p42273_32_messwert_puls_a/p42273_32_messwert_puls_a";
constexpr const char* kMeasurementB = "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b";
constexpr const char* kMeasurementD = "p42272_32_messwert_puls_d/p42272_32_messwert_puls_d";

platform::Variant ValueOf(runtime::ParameterCollection& parameters, const char* tag)
{
    return VeltrumDataModel_2::RuleElement(parameters, tag)->GetTransientValue();
}

// True for volume, false for mass, nothing for another measurement.
std::optional<bool> Side(const platform::Variant& measurement)
{
    if (ValueEquals(measurement, 21)) return true;
    if (ValueEquals(measurement, 22)) return false;
    return std::nullopt;
}

}  // namespace

void Choose(runtime::ParameterCollection& parameters)
{
    const bool phaseShiftedB = !ValueEquals(ValueOf(parameters, kPhaseShiftB), 0);
    std::optional<bool> volume = Side(ValueOf(parameters, kMeasurementA));
    if (!volume && !phaseShiftedB) volume = Side(ValueOf(parameters, kMeasurementB));
    if (!volume) volume = Side(ValueOf(parameters, kMeasurementD));
    if (volume) {
        SetValidity(parameters, kVolumeUnit, *volume);
        SetValidity(parameters, kMassUnit, !*volume);
    } else if (phaseShiftedB) {
        SetValidity(parameters, kVolumeUnit, false);
        SetValidity(parameters, kMassUnit, false);
    }
}

}  // namespace tolvane::PulseUnits
