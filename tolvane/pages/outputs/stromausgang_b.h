#pragma once
// Current output B: ranges, error current, measurement and its range, polarity, limitation,
// low-flow cutoff, time constant, special function with its range setting and the trim points.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class stromausgang_b final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.stromausgang_b";
    static constexpr const char* kClsid = "{80AA5EB7-CB6C-4715-9F56-51355B8DB550}";

    stromausgang_b();
    static std::shared_ptr<stromausgang_b> Make();
};

}  // namespace tolvane
