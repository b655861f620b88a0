#pragma once
// Pulse output B: the settings of output A's page for terminal B, and B's special function, which
// makes B the phase-shifted copy of output D and hides B's own settings.
#include <memory>

#include "tolvane/pages/outputs/PulseOutputPage.h"

namespace tolvane {

class pulsausgang_b final : public PulseOutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.pulsausgang_b";
    static constexpr const char* kClsid = "{1B036EE7-5861-485D-A171-2BF8D1D9A5B7}";

    pulsausgang_b();
    static std::shared_ptr<pulsausgang_b> Make();
};

}  // namespace tolvane
