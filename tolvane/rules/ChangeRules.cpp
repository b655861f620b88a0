#include "tolvane/rules/ChangeRules.h"

#include "runtime/DTMContext.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::VeltrumDataModel_2 {

// PENDING: the rule blocks come with the device rules.
void ApplyParameterChangeRules(const std::shared_ptr<clsDataElement>&, runtime::DTMContext&, int32_t) {}

}  // namespace tolvane::VeltrumDataModel_2
