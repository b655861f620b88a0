#pragma once
// The page of status output B; its mirrored row ties it to terminal A, C or D, and the inversion of its
// signal.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class statusausgang_b final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.statusausgang_b";
    static constexpr const char* kClsid = "{5A1C3E20-7B41-4C2D-9E15-3F0A6B7C8D02}";

    statusausgang_b();
    static std::shared_ptr<statusausgang_b> Make();
};

}  // namespace tolvane
