#pragma once
// Control input B: the function chosen for the input and its signal mode.
#include <memory>

#include "tolvane/pages/outputs/common/OutputPage.h"

namespace tolvane {

class steuereingang_b final : public OutputPage {
public:
    static constexpr const char* kProgId = "Tolvane.steuereingang_b";
    static constexpr const char* kClsid = "{7C3E5A42-9D63-4E4F-B037-5B2C8D9EAF02}";

    steuereingang_b();
    static std::shared_ptr<steuereingang_b> Make();
};

}  // namespace tolvane
