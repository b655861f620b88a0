#pragma once
// The page of the quick-setup node: a bar and the help panel.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"

namespace tolvane {

class quick_setup final : public WithPrint<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.quick_setup";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A08}";

    quick_setup();
    static std::shared_ptr<quick_setup> Make() { return std::make_shared<quick_setup>(); }
};

}  // namespace tolvane
