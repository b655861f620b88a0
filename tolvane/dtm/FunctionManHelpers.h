#pragma once
// What the function manager answers: the user-interface ProgIDs and documentation flags by function
// id, the device and page documentation, and the availability of the online functions.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace runtime {
class DTMContext;
class DocumentationBuilder;
class FunctionListBuilder;
class HartUnitTable;
}  // namespace runtime

namespace tolvane::FunctionManHelpers {

// The library's name, the first part of each of its ProgIDs.
inline constexpr const char* kLibraryName = "Tolvane";

// "Tolvane." and the object of the function's user interface, or the empty text.
std::string GetGUIProgId(int32_t functionId);
// Sets the flags of a function id that has any; leaves them otherwise.
void GetFunctionDocFlags(int32_t& flags, int32_t functionId);

// The runtime's documentation with a heading for each visible navigation node and an entry for each
// valid parameter on the node's page. Falls back to the runtime's documentation alone when the tree
// or a page cannot be read.
void BuildDeviceDocumentation(runtime::DTMContext& context, pugi::xml_document& document, int32_t flags,
                              runtime::DocumentationBuilder& builder);
// The documentation of the measured-value table page (functions 40 and 41).
void BuildPageDocumentation(runtime::DTMContext& context, pugi::xml_document& document, int32_t flags,
                            runtime::DocumentationBuilder& builder);

// Marks Observe, Simulation and Diagnosis disabled while no connection (AutoConnect) or no channel
// exists, unless [Advanced] ViewCtrlsOffline is "TRUE".
void UpdateOnlineFunctions(runtime::DTMContext& context, runtime::FunctionListBuilder& builder);

// Called with each new unit table of the data model; nothing to add.
void HartUnitsHook(runtime::HartUnitTable& units);

}  // namespace tolvane::FunctionManHelpers
