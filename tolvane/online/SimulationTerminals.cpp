/*
 * Maps a Start button and a hardware code to the value element, the test object to write and
 * whether the write repeats. One constant table answers the forward lookup, the list of a
 * terminal's value elements and the question whether a tag belongs to a test. StartOffered builds
 * on the same lookup, so a button is offered only for a code that has a test object. Nothing here
 * keeps state.
 */
#include "tolvane/online/SimulationTerminals.h"

#include <array>

namespace tolvane::SimulationTerminals {

namespace {

// Index and code together identify a row. Rows may share a test object: frequency and pulse of a
// terminal write to the same group and differ in value element and repetition.
struct MapRow {
    int index;
    int32_t code;  // 0 for the flow speed and the volume flow
    TestObject object;
};

// Hardware codes as in the second column of kMap; only those that StartOffered treats specially
// have names.
constexpr int32_t kFrequency = 2;
constexpr int32_t kPulse = 3;
constexpr int32_t kStatus = 4;
constexpr int32_t kTerminalB = 1;

// clang-format off
constexpr MapRow kMap[] = {
    {0, 1, {"simulation_current_a", "p5140_16_stromausgang_a_test_harware/", true}},
    {0, 2, {"simulation_frequency_a", "p5653_16_pulsausgang_a_test_hardware_2/", true}},
    {0, 3, {"simulation_pulse_a", "p5653_16_pulsausgang_a_test_hardware_2/", false}},
    {0, 4, {"simulation_status_a", "p6676_16_statusausgang_a_test/", true}},
    {0, 5, {"simulation_limit_a", "p6676_16_statusausgang_a_test/", true}},
    {0, 6, {"simulation_control_a", "p7700_16_steuereingang_a_test/", true}},
    {1, 1, {"simulation_current_b", "p5396_16_stromausgang_b_test_harware/", true}},
    {1, 2, {"simulation_frequency_b", "p5909_16_pulsausgang_b_test_hardware_2/", true}},
    {1, 3, {"simulation_pulse_b", "p5909_16_pulsausgang_b_test_hardware_2/", false}},
    {1, 4, {"simulation_status_b", "p6932_16_statusausgang_b_test/", true}},
    {1, 5, {"simulation_limit_b", "p6932_16_statusausgang_b_test/", true}},
    {1, 6, {"simulation_control_b", "p7956_16_steuereingang_b_test/", true}},
    {2, 1, {"simulation_current_c", "p9236_16_stromausgang_c_test_harware/", true}},
    {2, 4, {"simulation_status_c", "p10772_16_statusausgang_c_test/", true}},
    {2, 5, {"simulation_limit_c", "p10772_16_statusausgang_c_test/", true}},
    {3, 2, {"simulation_frequency_d", "p10005_16_pulsausgang_d_test_hardware_2/", true}},
    {3, 3, {"simulation_pulse_d", "p10005_16_pulsausgang_d_test_hardware_2/", false}},
    {3, 4, {"simulation_status_d", "p11028_16_statusausgang_d_test/", true}},
    {3, 5, {"simulation_limit_d", "p11028_16_statusausgang_d_test/", true}},
    {4, 0, {"simulation_flow_speed", "p1036_16_filter_testausgang/", true}},
    {5, 0, {"simulation_volume_flow", "p1037_16_filter_testausg_m3/", true}},
};

constexpr std::array<const char*, kTerminals> kHardware = {
    "p42096_32_hardware_a/p42096_32_hardware_a", "p42097_32_hardware_b/p42097_32_hardware_b",
    "p42098_32_hardware_c/p42098_32_hardware_c", "p42099_32_hardware_d/p42099_32_hardware_d"};
// The numbers do not follow the terminals: C and D have 42497 and 42498, A and B 42499 and 42500.
// A tag therefore cannot be computed from the terminal.
constexpr std::array<const char*, kTerminals> kStatusFunction = {
    "p42499_32_funktion_statusausgang_a/p42499_32_funktion_statusausgang_a",
    "p42500_32_funktion_statusausgang_b/p42500_32_funktion_statusausgang_b",
    "p42497_32_funktion_statusausgang_c/p42497_32_funktion_statusausgang_c",
    "p42498_32_funktion_statusausgang_d/p42498_32_funktion_statusausgang_d"};
// clang-format on

bool ValidTerminal(int terminal)
{
    // Narrower than the range of Start indexes: 4 and 5 are buttons but not terminals.
    return terminal >= 0 && terminal < kTerminals;
}

}  // namespace

std::optional<TestObject> Choose(int index, int32_t code)
{
    // For these two the code is not compared, so Choose(4, 99) still gives the flow speed.
    // Choose(2, 2) gives nothing, as terminal C has no frequency row.
    const bool fixed = index == kFlowSpeed || index == kVolumeFlow;
    for (const MapRow& row : kMap)
        if (row.index == index && (fixed || row.code == code)) return row.object;
    return std::nullopt;
}

std::string MemberTag(const TestObject& object)
{
    // Drops the last character without looking at it, so a group tag must end in its slash:
    // "p1036_16_filter_testausgang/" becomes
    // "p1036_16_filter_testausgang/p1036_16_filter_testausgang".
    const std::string group(object.groupTag);
    return group + group.substr(0, group.size() - 1);
}

bool OfTestObject(const std::string& tag)
{
    // The prefix includes the slash, so a longer group name that merely begins alike does not
    // match.
    for (const MapRow& row : kMap)
        if (tag.starts_with(row.object.groupTag)) return true;
    return false;
}

const char* HardwareTag(int terminal)
{
    // An empty string rather than null, so that a std::string can be made from the result.
    return ValidTerminal(terminal) ? kHardware[static_cast<size_t>(terminal)] : "";
}

const char* StatusFunctionTag(int terminal)
{
    return ValidTerminal(terminal) ? kStatusFunction[static_cast<size_t>(terminal)] : "";
}

std::vector<const char*> ValueTags(int terminal)
{
    // In map order; for terminal 2 the current, status and limit elements. The flow indexes 4 and
    // 5 give an empty list.
    std::vector<const char*> tags;
    for (const MapRow& row : kMap)
        if (row.index == terminal && ValidTerminal(terminal)) tags.push_back(row.object.valueTag);
    return tags;
}

bool StartOffered(int terminal, std::optional<int32_t> code, std::optional<int32_t> statusFunction,
                  std::optional<int32_t> phaseShiftB)
{
    if (!ValidTerminal(terminal) || !code || !Choose(terminal, *code)) return false;
    // A status function without a value compares unequal to 1, so the Start is offered then.
    if (*code == kStatus) return statusFunction != 1;
    // Here a missing value has the opposite effect: an empty phase shift is not equal to 0, and
    // the Start is withheld.
    if (terminal == kTerminalB && (*code == kFrequency || *code == kPulse)) return phaseShiftB == 0;
    return true;
}

}  // namespace tolvane::SimulationTerminals
