#pragma once
// Limit switch B: the measurand watched, its threshold and hysteresis on one row, polarity, time
// constant and the inversion of the switching signal.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class grenzwertschalter_b final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.grenzwertschalter_b";
    static constexpr const char* kClsid = "{6B2D4F31-8C52-4D3E-AF26-4A1B7C8D9E02}";

    grenzwertschalter_b();
    static std::shared_ptr<grenzwertschalter_b> Make();
};

}  // namespace tolvane
