#pragma once
// What the output simulation writes: for each Start button (terminals A to D, the flow speed and the
// volume flow) and the terminal's hardware code, the element holding the value, the test object that
// receives it and whether the write repeats; and which terminals offer a Start at all.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::SimulationTerminals {

constexpr int kTerminals = 4;  // A to D, Start 0 to 3
constexpr int kFlowSpeed = 4;
constexpr int kVolumeFlow = 5;
constexpr int kButtons = 6;

constexpr const char* kPhaseShiftB =
    "p38823_32_puls_b_phasenverschiebung/p38823_32_puls_b_phasenverschiebung";

struct TestObject {
    const char* valueTag;  // the DTM-local element the user sets
    const char* groupTag;  // the test object queued for writing ("group/")
    bool repeated;         // false for a pulse test, written once
};

// The test object of Start(index) for the terminal's hardware code (ignored for the flow speed and the
// volume flow); none for a code the terminal has no test for.
std::optional<TestObject> Choose(int index, int32_t code);

// The test object's member: the group name behind the slash again.
std::string MemberTag(const TestObject& object);

// Whether `tag` names a test object of the map, its member or its header.
bool OfTestObject(const std::string& tag);

const char* HardwareTag(int terminal);
const char* StatusFunctionTag(int terminal);

// The value elements of the terminal's parameter controls, which share the terminal's row.
std::vector<const char*> ValueTags(int terminal);

// Start(terminal) is offered for a code with a test object; a status output only when its status
// function is not 1; a frequency or pulse output on B only without phase shift.
bool StartOffered(int terminal, std::optional<int32_t> code, std::optional<int32_t> statusFunction,
                  std::optional<int32_t> phaseShiftB);

}  // namespace tolvane::SimulationTerminals
