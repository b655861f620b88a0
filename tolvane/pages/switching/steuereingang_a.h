#pragma once
// Control input A: the function chosen for the input and its signal mode.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class steuereingang_a final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.steuereingang_a";
    static constexpr const char* kClsid = "{7C3E5A42-9D63-4E4F-B037-5B2C8D9EAF01}";

    steuereingang_a();
    static std::shared_ptr<steuereingang_a> Make();
};

}  // namespace tolvane
