#pragma once
// Units page: the device's units, the free units with their texts and factors, and the DTM's own
// length and time units. Which free-unit rows show follows the unit selections through the rules.
#include <memory>

#include "tolvane/pages/common/WithPrint.h"
#include "tolvane/pages/common/WithReadWrite.h"

namespace tolvane {

class einheiten final : public WithPrint<WithReadWrite<DevicePage>> {
public:
    static constexpr const char* kProgId = "Tolvane.einheiten";
    static constexpr const char* kClsid = "{5B0E7C41-2D3A-4F6B-9E81-0C7A3D5E9F12}";

    einheiten();
    static std::shared_ptr<einheiten> Make();
};

}  // namespace tolvane
