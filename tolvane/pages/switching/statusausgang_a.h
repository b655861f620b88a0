#pragma once
// The page of status output A; its mirrored row ties it to terminal B, C or D, and the inversion of its
// signal.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class statusausgang_a final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.statusausgang_a";
    static constexpr const char* kClsid = "{5A1C3E20-7B41-4C2D-9E15-3F0A6B7C8D01}";

    statusausgang_a();
    static std::shared_ptr<statusausgang_a> Make();
};

}  // namespace tolvane
