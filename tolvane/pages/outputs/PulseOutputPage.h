#pragma once
// An output page that binds the shared units per pulse: it chooses their validity at set-up
// (PulseUnits), before its alternative rows are aligned, and shows the unit row of its own measurement.
#include "tolvane/pages/outputs/common/OutputPage.h"
#include "tolvane/rules/PulseUnitChoice.h"

namespace tolvane {

class PulseOutputPage : public OutputPage {
public:
    PulseOutputPage(std::string name, const platform::FormTable& form, OutputPageSetup setup,
                    VeltrumDataModel_2::PulseOutput output);

protected:
    void LastSetUpStep() override;
    void UpdateDependentDisplay() override;

private:
    VeltrumDataModel_2::PulseOutput output_;
};

}  // namespace tolvane
