#pragma once
// The page of a node without parameters of its own: asks the user to choose one of its sub-nodes.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"

namespace tolvane {

class no_contents final : public WithPrint<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.no_contents";
    static constexpr const char* kClsid = "{6B0D2E31-4C7A-4E55-9A1B-3D2F8C1E7A09}";

    no_contents();
    static std::shared_ptr<no_contents> Make() { return std::make_shared<no_contents>(); }
};

}  // namespace tolvane
