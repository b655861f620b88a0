#include "tolvane/datamodel/ElementRuntime.h"

#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::ElementRuntime {

// PENDING: context and data set come with the runtime's DTMContext and ParameterCollection.
int32_t UserLevelOf(runtime::DTMContext*)
{
    return 0;
}
runtime::ParameterCollection* ParametersOf(runtime::DTMContext*)
{
    return nullptr;
}
const runtime::HartUnitTable* HartUnitsOf(runtime::DTMContext*)
{
    return nullptr;
}
const runtime::HartUnitTable* HartUnitsOf(runtime::ParameterCollection&)
{
    return nullptr;
}
std::shared_ptr<clsDataElement> FindElement(runtime::ParameterCollection&, const std::string&)
{
    return nullptr;
}
void NotifyChanged(runtime::ParameterCollection&, const std::shared_ptr<clsDataElement>&) {}
std::vector<std::shared_ptr<clsDataElement>> AllElements(runtime::ParameterCollection&)
{
    return {};
}
std::vector<std::shared_ptr<clsDataElement>> GroupMembers(runtime::ParameterCollection&, const std::string&)
{
    return {};
}

std::string UnitText(const runtime::HartUnitTable& units, int code)
{
    return units.UnitText(code);
}
int UnitCode(const runtime::HartUnitTable& units, const std::string& text)
{
    return units.UnitCode(text);
}
double Convert(const runtime::HartUnitTable& units, double value, int fromCode, int toCode)
{
    return units.Convert(value, fromCode, toCode);
}

}  // namespace tolvane::ElementRuntime
