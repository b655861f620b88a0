#pragma once
// An output page that binds the shared units per pulse: it chooses their validity at set-up
// (PulseUnits), before its alternative rows are aligned.
#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class PulseOutputPage : public OutputPage {
public:
    using OutputPage::OutputPage;

protected:
    void LastSetUpStep() override;
};

}  // namespace tolvane
