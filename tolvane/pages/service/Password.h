#pragma once
// Service access page: one masked entry for the service access code. The page compares nothing: the
// code goes into its data element, whose change has the navigation tree pruned again, and the tree
// shows its service nodes only while the element holds the configured code.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"

namespace tolvane {

class Password final : public WithPrint<DevicePage> {
public:
    static constexpr const char* kProgId = "Tolvane.Password";
    static constexpr const char* kClsid = "{3F6B1D92-0A4E-4C7F-B8D3-95E2C4A7061B}";

    Password();
    static std::shared_ptr<Password> Make();
};

}  // namespace tolvane
