#pragma once
// The display's graphic page: scaling mode, y range as centre ± range, time scale; the sign label
// follows the scaling mode.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class graphic_page final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.graphic_page";
    static constexpr const char* kClsid = "{6F3A1D82-9B4C-4E07-B5E2-0C8D7A1F4444}";

    graphic_page();
    static std::shared_ptr<graphic_page> Make();

protected:
    void UpdateDependentDisplay() override;
};

}  // namespace tolvane
