#pragma once
// Sensor information: liner, electrode material, sensor serial number.
#include <memory>

#include "tolvane/pages/setup/SensorPage.h"

namespace tolvane {

class information final : public SensorPage {
public:
    static constexpr const char* kProgId = "Tolvane.information";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A04}";

    information();
    static std::shared_ptr<information> Make() { return std::make_shared<information>(); }
};

}  // namespace tolvane
