#pragma once
// Sensor calibration data: nominal size (as a value or from the table, on one row), sensor constants, coil
// resistance, density, conductivity, electrodes, M_TAKT, settling time, line frequency.
#include <memory>

#include "tolvane/pages/setup/SensorPage.h"

namespace tolvane {

class kalibrierung final : public SensorPage {
public:
    static constexpr const char* kProgId = "Tolvane.kalibrierung";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A01}";

    kalibrierung();
    static std::shared_ptr<kalibrierung> Make() { return std::make_shared<kalibrierung>(); }

protected:
    // The table row of the nominal size takes the place of the value row.
    void LastSetUpStep() override;
};

}  // namespace tolvane
