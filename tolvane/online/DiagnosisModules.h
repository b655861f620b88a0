#pragma once
// The twelve electronic modules whose identity the diagnosis wizard reads: their temporary data
// elements over HART (command 171 by module number) and over OBX (one read-only object each), the
// requests of a read, and the identity text built from what the modules answered.
#include <cstdint>
#include <string>
#include <vector>

namespace runtime {
class ParameterCollection;
}

namespace tolvane::DiagnosisModules {

struct Module {
    const char* key;
    int32_t number;
    const char* caption;
};

inline constexpr Module kModules[] = {
    {"UC171_1279", 1279, "Sensor Electronic:"},
    {"UC171_1278", 1278, "Field Current Controller:"},
    {"UC171_1277", 1277, "Sensor Prom:"},
    {"UC171_1276", 1276, "Sensor Electronic Option:"},
    {"UC171_15232", 15232, "Display/IO1:"},
    {"UC171_32421", 32421, "Key Controller:"},
    {"UC171_32640", 32640, "User Interface (Description Data Set):"},
    {"UC171_32641", 32641, "Power Supply:"},
    {"UC171_23554", 23554, "Current Output A:"},
    {"UC171_23810", 23810, "Current Output B:"},
    {"UC171_24066", 24066, "Current Output Terminals C:"},
    {"UC171_4992", 4992, "Modular Carrier/IO2:"},
};

enum class Protocol { Hart, Obx };

// Defines the elements of every module for `protocol`; leftovers of an earlier attempt go first.
void Define(runtime::ParameterCollection& parameters, Protocol protocol);
// Removes the elements of every module for `protocol`; missing ones are skipped.
void Remove(runtime::ParameterCollection& parameters, Protocol protocol);
// True while any temporary element of either protocol is in the data set.
bool AnyDefined(const runtime::ParameterCollection& parameters);
// The tags a read of `protocol` asks for, in request order (the modules, then the status).
std::vector<std::string> ReadTags(Protocol protocol);
// `heading`, two line breaks, then per answering module its caption and its identity fields.
std::string IdentityText(const runtime::ParameterCollection& parameters, Protocol protocol,
                         const std::string& heading);

}  // namespace tolvane::DiagnosisModules
