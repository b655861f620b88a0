#pragma once
// Pulse output A: pulse shape and width, 100 % pulse rate, the measurement with its volume or mass
// pulse unit and pulse value, polarity, low-flow cutoff, time constant and signal inversion.
#include <memory>

#include "tolvane/pages/outputs/PulseOutputPage.h"

namespace tolvane {

class pulsausgang_a final : public PulseOutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.pulsausgang_a";
    static constexpr const char* kClsid = "{5362BB6A-2AD8-452C-9632-7D0DE726AE7E}";

    pulsausgang_a();
    static std::shared_ptr<pulsausgang_a> Make();
};

}  // namespace tolvane
