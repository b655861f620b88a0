#pragma once
// The four sensor pages (calibration, process-input filter, self test, sensor information): rows in
// the upper bar, the signal chain in the lower one with the page's own block highlighted.
#include <string>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

// The block of the chain's input part that a sensor page highlights.
enum class SensorBlock { Sensor, Calibration, Filter, SelfTest };

class SensorPage : public WithPrint<WithReadWrite<DevicePage>> {
public:
    SensorPage(std::string name, const platform::FormTable& form, SensorBlock own);

protected:
    void ConfigureOrientationArea() override;

private:
    SensorBlock own_;
};

}  // namespace tolvane
