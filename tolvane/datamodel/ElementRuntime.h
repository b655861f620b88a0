#pragma once
// The runtime services the data element reaches through the DTM context: data set, unit table and
// user level. Kept in one place so that the element's own code does not walk the runtime's objects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
class DTMContext;
class ParameterCollection;
class HartUnitTable;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::ElementRuntime {

// The context's user level; 0 without a context.
int32_t UserLevelOf(runtime::DTMContext* context);
// The data set, or nullptr without a context.
runtime::ParameterCollection* ParametersOf(runtime::DTMContext* context);
// The data model's unit table, or nullptr when the context has none.
const runtime::HartUnitTable* HartUnitsOf(runtime::DTMContext* context);
const runtime::HartUnitTable* HartUnitsOf(runtime::ParameterCollection& parameters);

// Whether an upload runs: its answers replace every value it reads, whatever the values held before.
bool UploadRunning(runtime::DTMContext* context);

std::string UnitText(const runtime::HartUnitTable& units, int code);
// How every message and the documentation name the unit `code`, so that the reader reads it back as that
// unit: by its text where the text names it alone (HartUnitTable::WrittenUnit, as the export writes it),
// else by its code form followed by its text in quotes ("#245 \"m³/h\"", the free unit named m³/h beside
// m³/h itself), else by its code form alone ("#245").
std::string NamedUnit(const runtime::HartUnitTable& units, int code);
int UnitCode(const runtime::HartUnitTable& units, const std::string& text);
double Convert(const runtime::HartUnitTable& units, double value, int fromCode, int toCode);

// The element of that name, or nullptr when the data set holds none (or it is no data element).
std::shared_ptr<clsDataElement> FindElement(runtime::ParameterCollection& parameters,
                                            const std::string& name);
// Announces a changed element with an empty sender id.
void NotifyChanged(runtime::ParameterCollection& parameters, const std::shared_ptr<clsDataElement>& element);
// Every data element of the data set, in its order.
std::vector<std::shared_ptr<clsDataElement>> AllElements(runtime::ParameterCollection& parameters);
std::vector<std::shared_ptr<clsDataElement>> GroupMembers(runtime::ParameterCollection& parameters,
                                                          const std::string& groupName);

}  // namespace tolvane::ElementRuntime
