/*
 * Decides which of the two unit rows an output's page offers. Choose hands the validity decision
 * to the rules of the data model; ShowOwnRow reads the output's measurement, and for B first the
 * phase shift, and sets both rows accordingly.
 */
#include "tolvane/pages/outputs/PulseUnits.h"

#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::PulseUnits {

namespace {

constexpr const char* kVolumeUnit = "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls";
constexpr const char* kMassUnit = "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls";
constexpr const char* kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";
// Indexed by the numeric value of PulseOutput, so the order here must match the enumerators.
constexpr const char* kMeasurements[] = {
    "p42273_32_messwert_puls_a/p42273_32_messwert_puls_a",
    "p42397_32_messwert_puls_b/p42397_32_messwert_puls_b",
    "p42272_32_messwert_puls_d/p42272_32_messwert_puls_d",
};

void ShowRow(const platform::ControlCollection& controls, const char* tag, bool shown)
{
    platform::Control& row = FindControlByParameterTag(tag, controls);
    row.SetTabStop(shown);
    // Only hiding is forced. A row that is wanted gets its tab stop back but is not made visible
    // here, since its element may still be invalid.
    if (!shown) row.SetVisible(false);
}

}  // namespace

void Choose(runtime::ParameterCollection& parameters)
{
    VeltrumDataModel_2::ChoosePulseUnits(parameters);
}

void ShowOwnRow(runtime::ParameterCollection& parameters, VeltrumDataModel_2::PulseOutput output,
                const platform::ControlCollection& controls)
{
    using VeltrumDataModel_2::ValueEquals;
    bool volume = true;
    bool mass = true;
    // For B any phase-shift value other than 0 hides both rows, and the measurement is not read at
    // all.
    if (output == VeltrumDataModel_2::PulseOutput::B &&
        !ValueEquals(VeltrumDataModel_2::RuleElement(parameters, kPhaseShiftB)->GetTransientValue(), 0)) {
        volume = mass = false;
    } else {
        const platform::Variant measurement =
            VeltrumDataModel_2::RuleElement(parameters, kMeasurements[static_cast<int>(output)])
                ->GetTransientValue();
        // Each value rules out the other side: 21 clears mass and leaves volume, 22 clears volume
        // and leaves mass. Any other value keeps both flags true.
        if (ValueEquals(measurement, 21)) mass = false;
        if (ValueEquals(measurement, 22)) volume = false;
    }
    ShowRow(controls, kVolumeUnit, volume);
    ShowRow(controls, kMassUnit, mass);
}

}  // namespace tolvane::PulseUnits
