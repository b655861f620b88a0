#pragma once
// Self test switches of the sensor and their limits.
#include <memory>

#include "tolvane/pages/setup/SensorPage.h"

namespace tolvane {

class selbsttest final : public SensorPage {
public:
    static constexpr const char* kProgId = "Tolvane.selbsttest";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A03}";

    selbsttest();
    static std::shared_ptr<selbsttest> Make() { return std::make_shared<selbsttest>(); }
};

}  // namespace tolvane
