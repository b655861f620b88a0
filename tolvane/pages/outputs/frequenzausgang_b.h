#pragma once
// Frequency output B: the settings of output A's page for terminal B, and B's special function,
// which makes B the phase-shifted copy of output D and hides B's own settings.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class frequenzausgang_b final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.frequenzausgang_b";
    static constexpr const char* kClsid = "{E5E3F548-2783-4590-8372-D67E13FCDF09}";

    frequenzausgang_b();
    static std::shared_ptr<frequenzausgang_b> Make();
};

}  // namespace tolvane
