#pragma once
// The device's dependency rules, run after every change of an element.
#include <cstdint>
#include <memory>

namespace runtime {
class DTMContext;
}

namespace tolvane {
class clsDataElement;
}

namespace tolvane::VeltrumDataModel_2 {

// Runs the rules of the changed element and announces every element they change. `Depth` is the
// data model's change depth, handed on unchanged.
void ApplyParameterChangeRules(const std::shared_ptr<clsDataElement>& Element, runtime::DTMContext& Context,
                               int32_t Depth);

}  // namespace tolvane::VeltrumDataModel_2
