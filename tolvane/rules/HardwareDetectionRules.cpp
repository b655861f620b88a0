// Detection elements of slots A to D: the detected code picks the value list of the slot's hardware
// element; the hardware element's value is left alone.
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/rules/RuleBlocks.h"
#include "tolvane/rules/RuleRun.h"

namespace tolvane::VeltrumDataModel_2 {

namespace {

struct InitialValueRow {
    int16_t Detected;
    int16_t Initial;
};

struct DetectionRule {
    std::string_view Trigger;
    std::string_view Hardware;
    std::vector<InitialValueRow> OwnInitialValues;  // the first row whose code matches sets it
};

const DetectionRule kDetections[] = {
    {"p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a",
     "p42096_32_hardware_a/p42096_32_hardware_a",
     {}},
    {"p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b",
     "p42097_32_hardware_b/p42097_32_hardware_b",
     {}},
    {"p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c",
     "p42098_32_hardware_c/p42098_32_hardware_c",
     {{1, 1}, {2, 4}, {5, 7}}},
    {"p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d",
     "p42099_32_hardware_d/p42099_32_hardware_d",
     {}},
};

void RunDetection(const RuleRun& run, std::size_t row)
{
    const DetectionRule& rule = kDetections[row];
    run.SelectValueListByValue(rule.Hardware);
    const platform::Variant detected = run.Value();
    for (const InitialValueRow& initial : rule.OwnInitialValues) {
        if (ValueEquals(detected, initial.Detected)) {
            run.Trigger()->InitialValue = platform::Variant(initial.Initial);  // not announced
            return;
        }
    }
}

}  // namespace

const RuleBlockList& HardwareDetectionRuleBlocks()
{
    static const RuleBlockList blocks = BlocksOf(kDetections, &RunDetection);
    return blocks;
}

}  // namespace tolvane::VeltrumDataModel_2
