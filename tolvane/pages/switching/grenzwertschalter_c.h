#pragma once
// Limit switch C: the measurand watched, its threshold and hysteresis on one row, polarity, time
// constant and the inversion of the switching signal.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class grenzwertschalter_c final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.grenzwertschalter_c";
    static constexpr const char* kClsid = "{6B2D4F31-8C52-4D3E-AF26-4A1B7C8D9E03}";

    grenzwertschalter_c();
    static std::shared_ptr<grenzwertschalter_c> Make();
};

}  // namespace tolvane
