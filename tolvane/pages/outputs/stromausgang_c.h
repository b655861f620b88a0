#pragma once
// Current output C: ranges, error current, measurement and its range, polarity, limitation,
// low-flow cutoff, time constant, special function with its range setting and the trim points.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class stromausgang_c final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.stromausgang_c";
    static constexpr const char* kClsid = "{13E94BD2-97FC-457B-9B86-7A29BD3D8C19}";

    stromausgang_c();
    static std::shared_ptr<stromausgang_c> Make();
};

}  // namespace tolvane
