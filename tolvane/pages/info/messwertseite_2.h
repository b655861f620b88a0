#pragma once
// Display measuring page 2: as page 1, with a second source for the measurement of line 1.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class messwertseite_2 final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.messwertseite_2";
    static constexpr const char* kClsid = "{C07D5B39-8E2A-4A16-B3F4-9D1E6A0B6666}";

    messwertseite_2();
    static std::shared_ptr<messwertseite_2> Make();

protected:
    void LastSetUpStep() override;
};

}  // namespace tolvane
