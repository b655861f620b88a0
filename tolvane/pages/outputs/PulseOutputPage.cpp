#include "tolvane/pages/outputs/PulseOutputPage.h"

#include "runtime/DTMContext.h"
#include "tolvane/pages/outputs/PulseUnits.h"

namespace tolvane {

void PulseOutputPage::LastSetUpStep()
{
    if (runtime::DTMContext* context = Context()) PulseUnits::Choose(context->Parameters());
    OutputPage::LastSetUpStep();
}

}  // namespace tolvane
