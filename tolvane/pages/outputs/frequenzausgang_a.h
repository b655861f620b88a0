#pragma once
// Frequency output A: pulse shape and width, 100 % pulse rate, the measurement with its range,
// polarity, limitation, low-flow cutoff, time constant and signal inversion.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class frequenzausgang_a final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.frequenzausgang_a";
    static constexpr const char* kClsid = "{8C851F0F-0C66-4D22-B7BA-076E5B9DBF19}";

    frequenzausgang_a();
    static std::shared_ptr<frequenzausgang_a> Make();
};

}  // namespace tolvane
