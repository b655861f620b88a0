#pragma once
// Current output A: ranges, error current, measurement and its range, polarity, limitation,
// low-flow cutoff, time constant, special function with its range setting and the trim points.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class stromausgang_a final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.stromausgang_a";
    static constexpr const char* kClsid = "{C7892778-0E6E-450D-9BCA-BD34DF8DCE1E}";

    stromausgang_a();
    static std::shared_ptr<stromausgang_a> Make();
};

}  // namespace tolvane
