#pragma once
// Display measuring page 1: function, the three lines with their measurement and format, range,
// limitation, low-flow cutoff and time constant of line 1; alternative rows aligned at set-up.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class messwertseite_1 final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.messwertseite_1";
    static constexpr const char* kClsid = "{A94C2E07-1D6B-4F83-9E50-3B7F8C2D5555}";

    messwertseite_1();
    static std::shared_ptr<messwertseite_1> Make();

protected:
    void LastSetUpStep() override;
};

}  // namespace tolvane
