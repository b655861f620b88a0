#pragma once
// The element factory, the building of the data set and the first half of the after-change rules.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
class ParameterCollection;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::DataModelHelpers {

// The default length in bytes of a value type; 0 for codes outside 1-16.
int32_t DefaultValueTypeLength(int32_t ValueType);

// Creates an element with the factory defaults and adds it to the data set. A negative length takes
// the default length of the type. `Before`/`After` go to ParameterCollection::Add unchanged.
std::shared_ptr<clsDataElement> AddDataElement(runtime::ParameterCollection& Parameters,
                                               const std::string& Name, const platform::Variant& InitialValue,
                                               int32_t ValueType, int32_t ValueTypeLength,
                                               const platform::Variant& Before = {},
                                               const platform::Variant& After = {});

// Empties the data set and creates every element of the DTM: extra units, fixed elements, setting
// elements, HART identity and command elements, then both catalogue builders. The context's data
// model must be the clsDataModel whose unit table receives the extra units.
void BuildDataModel(runtime::DTMContext& Context);

// Mirrors, tree refresh, optional parameters, hardware-revision text and group errors after the
// change of `Element`, then the device rules. `Depth` is 1 for the outermost change, more for changes
// it causes, 0 when a parameter link calls.
void ApplyElementChange(const std::shared_ptr<clsDataElement>& Element, runtime::DTMContext& Context,
                        int32_t Depth);

void RefreshOptionalParameterList(runtime::DTMContext& Context);

// True in every case: every entered value may be taken.
bool BeforeParameterEdit(const std::shared_ptr<clsDataElement>& Element, const platform::Variant& NewValue,
                         runtime::DTMContext& Context);

}  // namespace tolvane::DataModelHelpers
