#pragma once
// Limit switch A: the measurand watched, its threshold and hysteresis on one row, polarity, time
// constant and the inversion of the switching signal.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class grenzwertschalter_a final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.grenzwertschalter_a";
    static constexpr const char* kClsid = "{6B2D4F31-8C52-4D3E-AF26-4A1B7C8D9E01}";

    grenzwertschalter_a();
    static std::shared_ptr<grenzwertschalter_a> Make();
};

}  // namespace tolvane
