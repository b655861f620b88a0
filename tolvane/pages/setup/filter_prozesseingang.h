#pragma once
// Process-input filter: limitation, polarity, time constant, glitch filter, pulse limitation, noise
// suppression, SMU.
#include <memory>

#include "tolvane/pages/setup/SensorPage.h"

namespace tolvane {

class filter_prozesseingang final : public SensorPage {
public:
    static constexpr const char* kProgId = "Tolvane.filter_prozesseingang";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A02}";

    filter_prozesseingang();
    static std::shared_ptr<filter_prozesseingang> Make() { return std::make_shared<filter_prozesseingang>(); }
};

}  // namespace tolvane
