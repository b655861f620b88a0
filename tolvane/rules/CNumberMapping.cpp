/*
 * Derives hardware and counter settings from the order code's last three characters. Each public
 * function passes its own MappingMember to MapCNumber, which fetches the targets, checks the code,
 * fills a lookup table and writes one or two results. Values are stored before listeners are
 * notified, because rules run by the notification read them. Failures of the code or the lookup
 * leave a trace line and return false with the targets unchanged.
 */
#include "tolvane/rules/CNumberMapping.h"

#include <string>
#include <string_view>

#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/rules/IOConfigTableBuilders.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesElementAccess.h"
#include "tolvane/rules/clsIOConfigTables.h"

namespace tolvane::VeltrumIOConfigTableHelpers {

namespace {

// Describes one mapping as data, so the functions below differ only in the constant they pass.
struct MappingMember {
    std::string_view Label;
    // Loads the rows of this mapping into an empty table; it runs anew on each lookup.
    void (*Fill)(clsIOConfigTables&);
    std::string_view Target1;
    std::string_view Target2;  // empty for the members with one result
};

constexpr MappingMember kPlatform{"-Mapping_CNr_To_HardwarePlattform", FillHardwarePlatformTable,
                                  "p39100_32_hardware_platform/p39100_32_hardware_platform", ""};
// For a slot, the first target is the detection element and the second the hardware code. The
// order matters, because the first is announced first.
constexpr MappingMember kSlotA{"-Mapping_CNr_To_HardwareA", FillHardwareATable,
                               "p42070_32_hardware_detekt_a/p42070_32_hardware_detekt_a",
                               "p42096_32_hardware_a/p42096_32_hardware_a"};
constexpr MappingMember kSlotB{"-Mapping_CNr_To_HardwareB", FillHardwareBTable,
                               "p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b",
                               "p42097_32_hardware_b/p42097_32_hardware_b"};
constexpr MappingMember kSlotC{"-Mapping_CNr_To_HardwareC", FillHardwareCTable,
                               "p42080_32_hardware_detekt_c/p42080_32_hardware_detekt_c",
                               "p42098_32_hardware_c/p42098_32_hardware_c"};
constexpr MappingMember kSlotD{"-Mapping_CNr_To_HardwareD", FillHardwareDTable,
                               "p42050_32_hardware_detekt_d/p42050_32_hardware_detekt_d",
                               "p42099_32_hardware_d/p42099_32_hardware_d"};
constexpr MappingMember kCounter1{"-Mapping_CNr_To_Counter1_Selection", FillCounter1SelectionTable,
                                  "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl", ""};
constexpr MappingMember kCounter2{"-Mapping_CNr_To_Counter2_Selection", FillCounter2SelectionTable,
                                  "p43331_32_zaehler_2_auswahl/p43331_32_zaehler_2_auswahl", ""};

// Returns true only after the targets were written and announced. For the code "ABCDEFG2AC" the
// lookup uses "2", "A" and "C", the characters at positions 8, 9 and 10.
bool MapCNumber(const MappingMember& member, runtime::DTMContext& context, const CNumberElement& cNumber)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const std::string label(member.Label);
    // The targets are fetched before the code is looked at: a missing target fails the call first.
    auto target1 = VeltrumDataModel_2::RuleElement(parameters, member.Target1);
    // Stays null for a mapping with one result, and the later steps test it to skip the second
    // write and announcement.
    std::shared_ptr<clsDataElement> target2;
    if (!member.Target2.empty()) target2 = VeltrumDataModel_2::RuleElement(parameters, member.Target2);

    if (!cNumber) {
        WriteTrace(label, "Method failed, C Number is nothing", context);
        return false;
    }
    const std::string code = ValueAsText(cNumber->TransientValue);
    // The exact length guarantees that positions 8 to 10 exist, so the three lookup characters are
    // never empty.
    if (platform::Len(code) != 10) {
        WriteTrace(label, "C Number length <> 10", context);
        return false;
    }
    const std::string pos8 = platform::Mid(code, 8, 1);
    const std::string pos9 = platform::Mid(code, 9, 1);
    const std::string pos10 = platform::Mid(code, 10, 1);

    // A local table keeps the mappings apart: no rows are left over from an earlier call.
    clsIOConfigTables table;
    member.Fill(table);
    // The first argument picks the result, 1 for Target1 and 2 for Target2; the three characters
    // are the same for both.
    const std::string result1 = table.GetResultParamForCNumber(1, pos8, pos9, pos10);
    // An empty first result counts as an unknown code, and the return comes before either target
    // is touched.
    if (result1.empty()) {
        WriteTrace(label, "Unknown Mapping of C-Number", context);
        return false;
    }
    // Both values are in place before the first announcement, so the detection element's rule
    // already sees the slot's new hardware code.
    target1->TransientValue = platform::Variant(result1);
    if (target2)
        target2->TransientValue = platform::Variant(table.GetResultParamForCNumber(2, pos8, pos9, pos10));
    // The announcement may run rules that change other elements, so nothing after it relies on
    // values read earlier from the parameters.
    parameters.NotifyChanged(target1, std::string());
    if (target2) parameters.NotifyChanged(target2, std::string());
    return true;
}

}  // namespace

// Has one result, so a success means one write and one announcement.
bool Mapping_CNr_To_HardwarePlattform(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kPlatform, Context, CNumber);
}

// Slots A to D follow the same path with two targets; each has its own fill function, so the same
// three characters can give different hardware per slot.
bool Mapping_CNr_To_HardwareA(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kSlotA, Context, CNumber);
}

bool Mapping_CNr_To_HardwareB(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kSlotB, Context, CNumber);
}

bool Mapping_CNr_To_HardwareC(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kSlotC, Context, CNumber);
}

bool Mapping_CNr_To_HardwareD(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kSlotD, Context, CNumber);
}

// Writes the selection of counter 1 alone; counter 2 has its own table and call, so one can
// succeed while the other fails.
bool Mapping_CNr_To_Counter1_Selection(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kCounter1, Context, CNumber);
}

bool Mapping_CNr_To_Counter2_Selection(runtime::DTMContext& Context, const CNumberElement& CNumber)
{
    return MapCNumber(kCounter2, Context, CNumber);
}

}  // namespace tolvane::VeltrumIOConfigTableHelpers
