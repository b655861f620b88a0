#pragma once
// The first builder of the device catalogue.
namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumDataModel_1 {

void CreateDeviceCatalogue1(runtime::DTMContext& Context);

}  // namespace tolvane::VeltrumDataModel_1
