/*
 * Wraps two steps of OutputPage with the handling of the shared pulse units. The unit choice runs
 * before the base class's set-up step, the showing of the unit row after the base class's display
 * update.
 */
#include "tolvane/pages/outputs/PulseOutputPage.h"

#include "runtime/DTMContext.h"
#include "tolvane/pages/outputs/PulseUnits.h"

namespace tolvane {

PulseOutputPage::PulseOutputPage(std::string name, const platform::FormTable& form, OutputPageSetup setup,
                                 VeltrumDataModel_2::PulseOutput output)
    : OutputPage(std::move(name), form, std::move(setup)), output_(output)
{
}

void PulseOutputPage::LastSetUpStep()
{
    // Without a context the choice is skipped, but the base class still aligns the rows.
    if (runtime::DTMContext* context = Context()) PulseUnits::Choose(context->Parameters());
    OutputPage::LastSetUpStep();
}

void PulseOutputPage::UpdateDependentDisplay()
{
    OutputPage::UpdateDependentDisplay();
    if (runtime::DTMContext* context = Context())
        PulseUnits::ShowOwnRow(context->Parameters(), output_, Controls());
}

}  // namespace tolvane
