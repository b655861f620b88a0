#pragma once
// The second builder of the device catalogue; it ends by rebuilding DTMState.UnitCollection.
namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumDataModel_2 {

void CreateDeviceCatalogue2(runtime::DTMContext& Context);

}  // namespace tolvane::VeltrumDataModel_2
