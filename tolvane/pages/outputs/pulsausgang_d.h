#pragma once
// Pulse output D: the settings of output A's page for terminal D, and the phase shift with respect
// to output B with the 100 % pulse rate used while D runs phase-shifted.
#include <memory>

#include "tolvane/pages/outputs/PulseOutputPage.h"

namespace tolvane {

class pulsausgang_d final : public PulseOutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.pulsausgang_d";
    static constexpr const char* kClsid = "{865234C1-7FB6-44CF-8148-F6ABED06FAA8}";

    pulsausgang_d();
    static std::shared_ptr<pulsausgang_d> Make();
};

}  // namespace tolvane
