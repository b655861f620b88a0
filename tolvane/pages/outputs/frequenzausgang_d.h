#pragma once
// Frequency output D: the settings of output A's page for terminal D, and the phase shift with
// respect to output B with the 100 % pulse rate used while D runs phase-shifted.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class frequenzausgang_d final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.frequenzausgang_d";
    static constexpr const char* kClsid = "{C0D5A187-6FDE-4968-A299-BDA2E1A9EC03}";

    frequenzausgang_d();
    static std::shared_ptr<frequenzausgang_d> Make();
};

}  // namespace tolvane
