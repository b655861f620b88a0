#pragma once
// The page of status output C; its mirrored row ties it to terminal A, B or D, and the inversion of its
// signal.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class statusausgang_c final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.statusausgang_c";
    static constexpr const char* kClsid = "{5A1C3E20-7B41-4C2D-9E15-3F0A6B7C8D03}";

    statusausgang_c();
    static std::shared_ptr<statusausgang_c> Make();
};

}  // namespace tolvane
